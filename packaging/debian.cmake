# `make package`: the suite as one Debian package, made by CPack from the
# install rules (programs, manual pages, FLT_METH.RTF) under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME interrupt-list-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The interrupt list tools developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converters and a viewer for the interrupt list")
set(CPACK_PACKAGE_DESCRIPTION
  "Programs that work on the interrupt list, the large plain-text reference of
PC interrupt calls (INTERRUP.LST, or the volumes INTERRUP.A, INTERRUP.B, ...)
and its companion files: converters that turn the list into the source
languages of help compilers, so that it can be read as hypertext, and a
full-screen viewer that shows it on the terminal. None of them ever writes
to a list file. Each program has a manual page.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries (libc, libstdc++, ncurses) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
include(CPack)
