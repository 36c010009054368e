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

# The dynamic linker looks up every symbol that a library refers to, its own exported ones too, in each library of the
# process in turn, breadth-first from the program. OpenImageIO brings in some three hundred libraries, and those that
# bind the most symbols of their own (OpenVDB some 57,000, GDAL and GEOS thousands each, and the libraries that OpenCV's
# codecs bring in) sat 60 to 300 places down that order, which made starting any program that loads OpenImageIO take
# 0.3 s, mostly in those searches. So whatever links OpenImageIO names them first, with epoxy, which the toolkit brings
# in, and OpenImageIO itself, and their own dependencies come next. Further libraries gain less than a percent each.
# Symbols are still found by the usual rule, first definition in that order, so what moves is which of several copies a
# symbol defined in more than one library binds to: template instances, type names and function statics that are the
# same everywhere, and a few C functions of which two libraries carry the same (NetCDF's own strlcat, BLAS's xerbla_ and
# lsame_, the glX entry points of GLX rather than libGL's that forward to them). Where each of them is, and whether it
# is there at all, is asked of the dynamic linker, so that only what this system's OpenImageIO and toolkit really load
# is named.
set(TAMRIX_FRONT_LIBRARIES openvdb gdal geos opencv_imgcodecs epoxy)
set(roots ${OpenImageIO_LINK_LIBRARIES})
foreach(flag IN LISTS wxWidgets_LIBRARIES)
    if(flag MATCHES "^-l(wx_gtk.*core.*)")
        find_library(TAMRIX_TOOLKIT_CORE ${CMAKE_MATCH_1})
        list(APPEND roots ${TAMRIX_TOOLKIT_CORE})
    endif()
endforeach()
set(loaded)
foreach(root IN LISTS roots)
    execute_process(COMMAND ldd ${root} OUTPUT_VARIABLE closure ERROR_QUIET)
    string(APPEND loaded "${closure}")
endforeach()
set(front)
foreach(name IN LISTS TAMRIX_FRONT_LIBRARIES)
    if(loaded MATCHES "[ \t]lib${name}\\.so[^ ]* => ([^ ]+)")
        list(APPEND front ${CMAKE_MATCH_1})
    endif()
endforeach()
list(FILTER roots INCLUDE REGEX "/libOpenImageIO\\.so")
list(APPEND front ${roots})
add_library(FrontLibraries INTERFACE)
if(front)
    list(REMOVE_DUPLICATES front)
    list(JOIN front " " front)
    target_link_options(FrontLibraries INTERFACE "SHELL:-Wl,--push-state,--no-as-needed ${front} -Wl,--pop-state")
endif()
set_property(TARGET PkgConfig::OpenImageIO APPEND PROPERTY INTERFACE_LINK_LIBRARIES FrontLibraries)
