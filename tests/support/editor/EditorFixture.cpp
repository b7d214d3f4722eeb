#include "EditorFixture.h"

#include "Common/DataStructures/StateData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/DataStructures/TransitionData.h"
#include "Common/Xml/XmlDataManager.h"

#include "TestFiles.h"
#include "XmlDocuments.h"

#include <QTest>

#include <memory>

namespace OrvTest {

void placeState(StateData *state, double x, double y, double width, double height, double radius)
{
    StateHmi &hmi = state->hmi();
    hmi.x = x;
    hmi.y = y;
    hmi.width = width;
    hmi.height = height;
    hmi.radius = radius;
}

void drawLine(TransitionData *transition, const QPointF &start, const QPointF &end)
{
    TransitionHmi &hmi = transition->hmi();
    hmi.startPoint = start;
    hmi.controlPoint = (start + end) / 2;
    hmi.endPoint = end;
}

EditorFixture::EditorFixture() : manager(&history, &scene)
{
    manager.setWarningFunction(
        [this](const QString &title, const QString &text) { warnings << title + QLatin1String(": ") + text; });
}

EditorFixture::~EditorFixture() = default;

QString EditorFixture::newPath(const QString &name)
{
    return folder_.filePath(name.isEmpty() ? QStringLiteral("document%1.xml").arg(++files_) : name);
}

bool EditorFixture::loadMachine(TopStateData *machine)
{
    std::unique_ptr<TopStateData> owned(machine);
    const QString path = newPath();
    std::string error;
    if (!XmlDataManager::save(&error, owned.get(), pathText(path))) {
        QTest::qFail(error.c_str(), __FILE__, __LINE__);
        return false;
    }
    QString message;
    if (!manager.load(path, nullptr, &message)) {
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return false;
    }
    return true;
}

QString EditorFixture::savedDocument()
{
    const QString path = newPath();
    QString error;
    if (!manager.save(path, &error))
        return QLatin1String("not saved: ") + error;
    return canonicalXml(readFile(path));
}

} // namespace OrvTest
