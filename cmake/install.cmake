# Install rules: the library, its public headers (only the tulk/ tree), the
# programs, a CMake package (find_package(tulk CONFIG) gives the target
# tulk::tulk, which brings zlib along) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TULK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tulk)

target_include_directories(tulk PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS tulk EXPORT tulkTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tulk/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tulk
  FILES_MATCHING PATTERN "*.h")
install(FILES ${TULK_GENERATED_INCLUDE_DIR}/tulk/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tulk)
if(TULK_PROGRAM_NAMES)
  install(TARGETS ${TULK_PROGRAM_NAMES} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT tulkTargets NAMESPACE tulk:: DESTINATION ${TULK_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tulkConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tulkConfig.cmake
  INSTALL_DESTINATION ${TULK_CMAKE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tulkConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tulkConfig.cmake ${PROJECT_BINARY_DIR}/tulkConfigVersion.cmake
  DESTINATION ${TULK_CMAKE_DIR})

# The library is static, so zlib is a public requirement of the link line.
# The file finds the prefix from its own place, so an installed tree can move.
file(RELATIVE_PATH TULK_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" TULK_PC_TO_PREFIX "${TULK_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/tulk.pc.in ${PROJECT_BINARY_DIR}/tulk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tulk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
