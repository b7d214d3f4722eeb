#ifndef ORV_TESTS_WINDOWTESTSUPPORT_H
#define ORV_TESTS_WINDOWTESTSUPPORT_H

#include "DialogTestSupport.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "XmlDocuments.h"

#include "app/window/FsmEditor.h"

#include "Common/ApplicationSettings.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"

#include <QTemporaryDir>
#include <QVector>
#include <QTest>

#include <memory>
#include <vector>

namespace WindowTest {

// The test's own settings store (its folder is the test's temporary one),
// with the machine's g++ as the compiler: the generation dialog otherwise
// says that no compiler is set.
inline void initialiseSettings()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->initialise(ApplicationSettings::OrganisationName, ApplicationSettings::ApplicationName);
    settings->setCompilerType(QStringLiteral("GCC"));
    settings->setCompilerPath(QString());
}

// An editor window whose boxes and file choices the test answers, with a
// folder for the documents it writes.
class EditorWindow
{
public:
    EditorWindow() : editor(new FsmEditor) {}

    FsmEditor *operator->() const { return editor.get(); }
    Ui_FsmEditor *form() const { return editor->form(); }

    // A new path in the folder.
    QString path(const QString &name) const { return folder.filePath(name); }

    // Saves machine (taken over) at name in the folder; its path.
    QString writeMachine(TopStateData *machine, const QString &name)
    {
        std::unique_ptr<TopStateData> owned(machine);
        const QString file = path(name);
        std::string error;
        if (!XmlDataManager::save(&error, owned.get(), OrvTest::pathText(file)))
            QTest::qFail(error.c_str(), __FILE__, __LINE__);
        return file;
    }

    // The machine that the editor shows, as a saved document in canonical
    // XML; compare two of them to compare machines.
    QString shownDocument()
    {
        const QString file = path(QStringLiteral("shown%1.xml").arg(++shown_));
        QString error;
        if (!editor->fsmManager()->save(file, &error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return OrvTest::canonicalXml(OrvTest::readFile(file));
    }

    static QString documentAt(const QString &file) { return OrvTest::canonicalXml(OrvTest::readFile(file)); }

    DialogTest::ScriptedPrompts prompts;
    QTemporaryDir folder;
    std::unique_ptr<FsmEditor> editor;

private:
    int shown_ = 0;
};

// The type codes of the states of the level that the editor acts on.
inline QVector<int> stateTypes(FsmEditor *editor)
{
    std::vector<const StateData *> states;
    editor->fsmManager()->actualStateMachine()->getStates(states);
    QVector<int> types;
    for (const StateData *state : states)
        types.push_back(state->type());
    return types;
}

} // namespace WindowTest

#endif
