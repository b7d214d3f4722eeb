/*
 * Loads a panel from a temporary file, and finds and saves its parts for tests that edit it. The
 * constructor registers the types before it reads the file, and saved writes to a second file, so
 * the loaded one stays as it was.
 */
#include "EditedPanel.h"

#include "PanelFiles.h"
#include "PanelFixtures.h"
#include "TestFiles.h"

#include "panelfile/GUIReader.h"
#include "panelfile/GUIWriter.h"
#include "types/Resources.h"

#include "Common/SetupTypes.h"
#include "Elements/Element.h"
#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"

namespace LxTest {

void prepareDesigner()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SetupGUITypes();
    registerTypes();
    Resources::init();
}

TypedObject *objectAt(const GUI *gui, const QString &where)
{
    const QStringList words = where.split(QLatin1Char(' '));
    // "element 2" gives index 1. Without a number the index is -1, for which value returns null,
    // as it does past the end.
    const int index = words.value(1).toInt() - 1;
    if (words.first() == QLatin1String("element"))
        return gui->frame()->elements().value(index);
    if (words.first() == QLatin1String("input"))
        return gui->inputPortsList()->ports().value(index);
    return words.first() == QLatin1String("frame") ? gui->frame() : nullptr;
}

EditedPanel::EditedPanel(const QByteArray &content)
{
    prepareDesigner();
    const QString path = dir_.filePath(QStringLiteral("panel.xml"));
    // If the file cannot be written, gui_ stays null and isLoaded tells so; the other methods need
    // a loaded panel.
    if (OrvTest::writeFile(path, panelFile(content)))
        gui_.reset(loadGUIFile(path));
}

EditedPanel::~EditedPanel()
{
    stack_.clear();
}

Element *EditedPanel::element(int index) const
{
    return gui_->frame()->elements().value(index);
}

Port *EditedPanel::input(int index) const
{
    return gui_->inputPortsList()->ports().value(index);
}

QString EditedPanel::saved() const
{
    const QString path = dir_.filePath(QStringLiteral("saved.xml"));
    if (!saveGUIFile(gui_.get(), path))
        return QStringLiteral("<not saved>");
    return sortedAttributes(OrvTest::readFile(path));
}

} // namespace LxTest
