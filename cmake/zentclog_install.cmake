# What `cmake --install BUILD [--prefix P]` puts where. The build tree gets
# the share folder beside the program too, so a program run from the build
# finds the reference files the way an installed one does.
install(TARGETS zentclog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# share/broker: the station broker's configuration and its users script.
install(DIRECTORY share/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zentclog USE_SOURCE_PERMISSIONS)
install(FILES doc/zentclog.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md NEWS doc/rules.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES doc/zentclog.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zentclog)

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/share)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/share ${PROJECT_BINARY_DIR}/share/zentclog SYMBOLIC)
