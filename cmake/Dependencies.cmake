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
# process in turn, breadth-first from the program, and stops at the first that defines it. OpenImageIO brings in some
# three hundred libraries, so their order decides how long a program that loads it takes to start. Whatever links
# OpenImageIO names first those that bind the most symbols of their own (OpenVDB some 57,000, GDAL and GEOS thousands
# each, the libraries that OpenCV's codecs bring in), with epoxy, which the toolkit brings in, and OpenImageIO itself.
# Of symbols defined in more than one library, that moves only copies that are the same everywhere: template instances,
# type names and function statics, and a few C functions of which two libraries carry the same (NetCDF's own strlcat,
# BLAS's xerbla_ and lsame_, the glX entry points of GLX rather than libGL's that forward to them). The host program,
# which starts every scene script, names some 125 libraries, its own among them, in the order of how many lookups each
# answers, which takes the libraries searched at its start from 7.3 to 4.3 million and a fifth of the instructions off
# it (0.21 s to 0.18 s at best); each further one answers fewer than a hundred. That order leaves every symbol bound to
# the copy that the shorter list binds it to: where two libraries define one, the first stays first (OpenVDB and GDAL
# before the host's libraries, which carry copies of the toolkit's classes, BLAS before LAPACK, libbsd before libelf and
# libresolv). Where each library is, and whether it is there at all, is asked of the dynamic linker, so that only what
# this system's OpenImageIO, toolkit and Qt really load is named.
set(TAMRIX_FRONT_LIBRARIES openvdb gdal geos opencv_imgcodecs epoxy OpenImageIO)
set(TAMRIX_HOST_LIBRARIES
    openvdb gdal StandinHost StandinWindows wx_gtk3u_core-3.2 c xerces-c-3.2 wx_baseu-3.2 stdc++ geos crypto epoxy
    glib-2.0 proj OpenImageIO poppler dcmdata opencv_imgcodecs opencv_imgproc gdcmMSFF log4cplus-2.0 kmlbase kmldom
    sqlite3 netcdf opencv_core OpenEXR-3_1 blas lapack gio-2.0 hdf5_serial Iex-3_1 gobject-2.0 OpenColorIO spatialite
    gtk-3 srt-gnutls oflog gnutls cairo OpenImageIO_Util pango-1.0 icuuc nettle m dfalt mbedcrypto rttopo gdk-3 nss3
    avutil geos_c ofstd gdcmDSED raw_r codec2 unistring dbus-1 png16 X11 qhull_r dcmimgle Lerc nssutil3 curl-gnutls
    ldap-2.5 wx_baseu_net-3.2 ssl harfbuzz xml2 plc4 nspr4 tiff jpeg lcms2 atk-1.0 Qt5Widgets Qt5Gui Qt5Core hogweed
    zvbi mount gstreamer-1.0 systemd kmlengine fyba z gdcmCommon mariadb dcmimage tirpc ssh-gcrypt gssapi_krb5 odbc
    freetype atspi gdk_pixbuf-2.0 openjp2 ogdi cfitsio lber-2.5 sodium mfhdfalt ssh2 gmp zstd gphoto2 avcodec yaml-cpp
    vorbis heif openmpt pixman-1 atk-bridge-2.0 smime3 exif gdcmjpeg8 gdcmjpeg12 gdcmjpeg16 gcc_s fontconfig selinux
    tbb pq bsd)
set(roots ${OpenImageIO_LINK_LIBRARIES})
list(FILTER roots INCLUDE REGEX "/libOpenImageIO\\.so")
foreach(flag IN LISTS wxWidgets_LIBRARIES)
    if(flag MATCHES "^-l(wx_.*)")
        find_library(TAMRIX_TOOLKIT_${CMAKE_MATCH_1} ${CMAKE_MATCH_1})
        list(APPEND roots ${TAMRIX_TOOLKIT_${CMAKE_MATCH_1}})
    endif()
endforeach()
get_target_property(qt Qt5::Widgets LOCATION)
list(APPEND roots ${qt})
set(loaded)
foreach(root IN LISTS roots)
    get_filename_component(name ${root} NAME)
    execute_process(COMMAND ldd ${root} OUTPUT_VARIABLE closure ERROR_QUIET)
    string(APPEND loaded "\t${name} => ${root}\n${closure}")
endforeach()
# tamrix_loaded(result names...): where each of the named libraries is, in that order, leaving out those not loaded; a
# name of one of this project's libraries stands for the file that it builds.
function(tamrix_loaded result)
    set(paths)
    foreach(name IN LISTS ARGN)
        if(TARGET ${name})
            list(APPEND paths $<TARGET_FILE:${name}>)
            continue()
        endif()
        string(REGEX REPLACE "[+.]" "\\\\\\0" pattern "${name}")
        if(loaded MATCHES "[ \t]lib${pattern}\\.so[^ ]* => ([^ \n]+)")
            list(APPEND paths ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES paths)
    list(JOIN paths " " paths)
    set(${result} "${paths}" PARENT_SCOPE)
endfunction()
tamrix_loaded(front ${TAMRIX_FRONT_LIBRARIES})
add_library(FrontLibraries INTERFACE)
if(front)
    target_link_options(FrontLibraries INTERFACE "SHELL:-Wl,--push-state,--no-as-needed ${front} -Wl,--pop-state")
endif()
set_property(TARGET PkgConfig::OpenImageIO APPEND PROPERTY INTERFACE_LINK_LIBRARIES FrontLibraries)
