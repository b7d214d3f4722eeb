# The panel element library, compiled from its sources into the project that
# includes this file. Its headers are included as "Common/...", "GUI/...",
# "Ports/...", "Elements/..." and "Support/...".
LXGUI_ROOT = $$clean_path($$PWD/..)
INCLUDEPATH += $$LXGUI_ROOT
DEPENDPATH += $$LXGUI_ROOT

# Each file by name, written beside this file by the build: a tree that
# lacks one is refused when it is recorded, never found out by the linker.
include($$PWD/LxGUIFiles.pri)
