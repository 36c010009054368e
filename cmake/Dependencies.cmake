# Everything here comes from the Debian packages in packages.txt.

find_package(PkgConfig REQUIRED)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OpenImageIO REQUIRED IMPORTED_TARGET OpenImageIO)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(embree 3 REQUIRED)
find_package(Qt5 REQUIRED COMPONENTS Widgets)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xtst)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(wxWidgets 3.2 REQUIRED COMPONENTS core net base)
add_library(wxWidgets INTERFACE IMPORTED)
target_include_directories(wxWidgets INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(wxWidgets INTERFACE ${wxWidgets_DEFINITIONS})
target_link_libraries(wxWidgets INTERFACE ${wxWidgets_LIBRARIES})

# Debian's own module for OpenVDB asks for Boost libraries that OpenVDB's headers do not need.
find_package(TBB REQUIRED)
pkg_check_modules(Imath REQUIRED IMPORTED_TARGET Imath)
find_library(OPENVDB_LIBRARY openvdb REQUIRED)
add_library(OpenVDB::openvdb INTERFACE IMPORTED)
target_link_libraries(OpenVDB::openvdb INTERFACE ${OPENVDB_LIBRARY} TBB::tbb PkgConfig::Imath)
