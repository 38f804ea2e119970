# Writes the desktop entry at install time, so that it names the program where this install
# puts it (cmake --install --prefix may differ from the prefix the build was configured with).
set(LUMARITH_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${LUMARITH_BINDIR}/lumarith")
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${LUMARITH_DATADIR}/applications")
file(MAKE_DIRECTORY "${destination}")
configure_file("${LUMARITH_DESKTOP_TEMPLATE}" "${destination}/lumarith.desktop" @ONLY)
message(STATUS "Installing: ${destination}/lumarith.desktop")
