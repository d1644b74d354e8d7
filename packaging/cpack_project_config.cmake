# Read by cpack: a Debian package installs under /usr, where its menu entries look for the banks.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian package needs a build configured with -DCMAKE_INSTALL_PREFIX=/usr "
                      "(this one installs under ${CPACK_PACKAGING_INSTALL_PREFIX}).")
endif()
