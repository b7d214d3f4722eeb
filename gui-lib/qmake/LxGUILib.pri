# The panel element library, compiled from its sources into the project that
# includes this file. Its headers are included as "Common/...", "GUI/...",
# "Ports/...", "Elements/..." and "Support/...".
LXGUI_ROOT = $$clean_path($$PWD/..)
INCLUDEPATH += $$LXGUI_ROOT
DEPENDPATH += $$LXGUI_ROOT

for(folder, $$list(Common GUI Ports Elements Support)) {
    HEADERS += $$files($$LXGUI_ROOT/$$folder/*.h)
    SOURCES += $$files($$LXGUI_ROOT/$$folder/*.cpp)
}
