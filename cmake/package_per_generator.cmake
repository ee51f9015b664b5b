# Read by CPack for each generator: the .deb installs under /usr, the tarball unpacks to a
# folder that runs where it lies (bin/lumivo, lib/lumivo/...).
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/")
endif()
