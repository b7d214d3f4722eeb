# Installs the panel element library LxGUI for programs that build against it:
# the shared library under lib/ and its headers under include/LxGUI/, laid out
# as they are included ("Common/...", "GUI/...", "Ports/...", "Elements/...",
# "Support/..."). Everything belongs to the install component "LxGUI".
install(TARGETS LxGUI
    LIBRARY DESTINATION lib COMPONENT LxGUI
    RUNTIME DESTINATION bin COMPONENT LxGUI)
foreach(folder Common GUI Ports Elements)
    install(DIRECTORY "${CMAKE_SOURCE_DIR}/core/${folder}/"
        DESTINATION include/LxGUI/${folder}
        COMPONENT LxGUI
        FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/gui-lib/Support/"
    DESTINATION include/LxGUI/Support
    COMPONENT LxGUI
    FILES_MATCHING PATTERN "*.h")
