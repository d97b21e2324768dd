# The VDR plugin, built by its own VDR-style Makefile into the build tree and
# installed into private directories for the end-to-end tests:
#   ZIFORA_PLUGIN_DIR  holds libvdr-zifora.so.<VDR API version>  (VDR's -L)
#   ZIFORA_LOCALE_DIR  holds <ll_CC>/LC_MESSAGES/vdr-zifora.mo   (VDR's --localedir)
# Without VDR's development files nothing is defined; check if(TARGET zifora_plugin).

find_package(PkgConfig QUIET)
find_program(ZIFORA_MAKE NAMES gmake make)
if(NOT PKG_CONFIG_FOUND OR NOT ZIFORA_MAKE)
  message(STATUS "zifora plugin: pkg-config or make missing, plugin not built")
  return()
endif()
execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --exists vdr RESULT_VARIABLE ZIFORA_VDR_MISSING)
if(ZIFORA_VDR_MISSING)
  message(STATUS "zifora plugin: no vdr in pkg-config (vdr-dev), plugin not built")
  return()
endif()
pkg_get_variable(VDR_APIVERSION vdr apiversion)

# UBSan only: VDR loads libubsan with the plugin. AddressSanitizer would have
# to be preloaded into VDR, which then hangs at start (libasan initialises
# inside libgpg-error's bindtextdomain and breaks gettext's lock).
option(ZIFORA_PLUGIN_SANITIZE "Build the VDR plugin with UndefinedBehaviorSanitizer, stopping at the first report" OFF)

get_filename_component(ZIFORA_PLUGIN_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(ZIFORA_PLUGIN_BUILD_DIR ${CMAKE_BINARY_DIR}/plugin)
set(ZIFORA_PLUGIN_FLAGS)
if(ZIFORA_PLUGIN_SANITIZE)
  # Objects of their own, so switching the option rebuilds everything.
  set(ZIFORA_PLUGIN_BUILD_DIR ${CMAKE_BINARY_DIR}/plugin-ubsan)
  set(ZIFORA_PLUGIN_FLAGS
    "CPPFLAGS=-fsanitize=undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    "LDFLAGS=-fsanitize=undefined")
endif()
set(ZIFORA_PLUGIN_DIR ${CMAKE_BINARY_DIR}/vdr/plugins)
set(ZIFORA_LOCALE_DIR ${CMAKE_BINARY_DIR}/vdr/locale)
set(ZIFORA_PLUGIN_FILE ${ZIFORA_PLUGIN_DIR}/libvdr-zifora.so.${VDR_APIVERSION})
message(STATUS "zifora plugin: VDR ${VDR_APIVERSION}, installed into ${ZIFORA_PLUGIN_DIR}")

cmake_host_system_information(RESULT ZIFORA_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
# A make of its own: no jobserver or flags inherited from a calling make.
set(ZIFORA_PLUGIN_MAKE
  ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
  ${ZIFORA_MAKE} --no-print-directory -C ${ZIFORA_PLUGIN_SOURCE_DIR} -j${ZIFORA_JOBS}
  BUILDDIR=${ZIFORA_PLUGIN_BUILD_DIR} ${ZIFORA_PLUGIN_FLAGS})

add_custom_target(zifora_plugin ALL
  COMMAND ${ZIFORA_PLUGIN_MAKE} all
  COMMAND ${ZIFORA_PLUGIN_MAKE} install LIBDIR=${ZIFORA_PLUGIN_DIR} LOCDIR=${ZIFORA_LOCALE_DIR}
  BYPRODUCTS ${ZIFORA_PLUGIN_FILE}
  COMMENT "Building the VDR plugin with its Makefile"
  VERBATIM)
set_property(DIRECTORY APPEND PROPERTY ADDITIONAL_CLEAN_FILES
  ${ZIFORA_PLUGIN_BUILD_DIR} ${ZIFORA_PLUGIN_DIR} ${ZIFORA_LOCALE_DIR})
