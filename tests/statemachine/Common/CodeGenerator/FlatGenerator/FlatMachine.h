/*
 * Builds a machine from a tree of states, lets a test add data, transitions and actions, and
 * passes the result to FlatTargetGenerator. The data model has to be filled through model() before
 * generate() is called, as generate() hands over what the top state holds at that moment.
 * readGenerated() then reduces a written file to text that no longer varies from run to run.
 */
#ifndef ORV_TESTS_FLATMACHINE_H
#define ORV_TESTS_FLATMACHINE_H

// Flat machines with a data model for the tests of the flat generator, and
// the reading of what it wrote.

#include "MachineBuilder.h"

#include "Common/CodeGenerator/FlatGenerator/FlatTargetGenerator.h"
#include "Common/DataModel.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <string>

namespace OrvTest {

class FlatMachine : public MachineBuilder
{
public:
    explicit FlatMachine(const std::string &tree) : MachineBuilder(tree)
    {
        // Both start empty, so a test without data or external files can generate at once.
        top()->setDataModel(new DataModel);
        top()->setExternalFiles(new ExternalFiles);
    }

    DataModel *model() const { return top()->dataModel(); }

    TransitionData *transition(int id, int source, int destination, int priority,
                               const std::string &guard = std::string(), const std::string &action = std::string())
    {
        TransitionData *t = addTransition(-1, id, source, destination);
        t->setPriority(priority);
        t->setGuard(guard);
        t->setAction(action);
        return t;
    }

    // Sets all three actions each time, so an empty string clears one that was set before.
    void actions(int id, const std::string &entry, const std::string &exit, const std::string &during)
    {
        state(id)->setEntryAction(entry);
        state(id)->setExitAction(exit);
        state(id)->setWhileAction(during);
    }

    // The folder is converted to the platform's file name encoding, as the generator takes a
    // std::string. The document path is a fixed text, the same for each test.
    bool generate(FlatTargetGenerator &generator, const QString &folder, int instances = 1, bool debug = false,
                  bool customTypes = false, bool microDaq = false) const
    {
        return generator.generate(top()->stateMachine(), top()->dataModel(), top()->externalFiles(), instances,
                                  QFile::encodeName(folder).toStdString(), debug, customTypes, microDaq,
                                  "/models/machine.xml");
    }
};

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The file's text with the banner's date, the utils header's marker lines
// and the folder replaced, so that it compares with fixed text.
inline QString readGenerated(const QString &path, const QString &folder)
{
    // Latin-1 maps each byte to one character, so no byte is lost or merged before the comparison.
    QString text = QString::fromLatin1(readBytes(path));
    text.replace(QRegularExpression(QStringLiteral("Date: [0-9T:-]+")), QStringLiteral("Date: <date>"));
    text.replace(QRegularExpression(QStringLiteral("/\\* ########## [0-9A-F]{32} ########## \\*/")),
                 QStringLiteral("<marker>"));
    text.replace(folder, QStringLiteral("<dir>"));
    return text;
}

} // namespace OrvTest

#endif
