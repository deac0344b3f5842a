# Where an installed game lives, in one place: the standard folders of
# GNUInstallDirs under the install prefix. The executables go to bin/ (see
# packaging/README.md for why not games/), the content to share/marrowdeep.
# The program learns its data folder from here, as a compile definition of
# the one file that looks for it, and the version from the project.
include(GNUInstallDirs)

set(MARROWDEEP_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/marrowdeep)
set(MARROWDEEP_INSTALL_FULL_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/marrowdeep)
file(RELATIVE_PATH MARROWDEEP_DATADIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${MARROWDEEP_INSTALL_FULL_DATADIR})

set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/host_paths.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  MARROWDEEP_DATA_DIR="${MARROWDEEP_INSTALL_FULL_DATADIR}"
  MARROWDEEP_DATA_DIR_FROM_BINDIR="${MARROWDEEP_DATADIR_FROM_BINDIR}")

add_compile_definitions(MARROWDEEP_VERSION="${PROJECT_VERSION}")
