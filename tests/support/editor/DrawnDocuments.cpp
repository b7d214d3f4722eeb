/*
 * Prepares a drawn pump document and its input bytes, and reads the current states back from a
 * scene. The document is first written without these drawings, then loaded, given its places and
 * lines in memory, and saved over the same file.
 */
#include "DrawnDocuments.h"

#include "EditorFixture.h"
#include "SimulationDocuments.h"

#include "Common/DataStructures/StateMachineData.h"
#include "Common/DataStructures/TopStateData.h"
#include "Common/Xml/XmlDataManager.h"
#include "GraphicItems/StateItem.h"

#include <QFile>
#include <QGraphicsScene>
#include <QPointF>
#include <QtEndian>

#include <memory>

namespace OrvTest {

bool writeDrawnPump(const QString &path)
{
    if (!SimulationDocuments::writePump(path))
        return false;
    const std::string file = QFile::encodeName(path).toStdString();
    std::string error;
    std::unique_ptr<TopStateData> pump(XmlDataManager::load(&error, file, nullptr));
    if (!pump)
        return false;
    StateMachineData *level = pump->stateMachine();
    placeState(level->findState(1), 40, 80, 20, 20, 10);
    placeState(level->findState(2), 200, 80, 144, 80, 8);
    placeState(level->findState(3), 480, 80, 144, 80, 8);
    // Each line ends on an outline: state 2 spans x from 200 - 72 = 128 to 272, and state 3 starts
    // at 408. Transitions 2 and 3 run at different heights so that they don't cover each other.
    drawLine(level->findTransition(1), QPointF(50, 80), QPointF(128, 80));
    drawLine(level->findTransition(2), QPointF(272, 60), QPointF(408, 60));
    drawLine(level->findTransition(3), QPointF(408, 100), QPointF(272, 100));
    return XmlDataManager::save(&error, pump.get(), file);
}

QByteArray pumpInputs(qint32 level)
{
    // Zero filling leaves everything after the four level bytes at 0.
    QByteArray bytes(SimulationDocuments::PumpInputSize, '\0');
    qToLittleEndian<qint32>(level, bytes.data());
    return bytes;
}

QStringList currentStateNames(const QGraphicsScene *scene)
{
    QStringList names;
    for (QGraphicsItem *item : scene->items()) {
        auto *state = dynamic_cast<StateItem *>(item);
        if (state && state->isCurrent())
            names << state->name();
    }
    // The scene lists items by stacking, not by name; sorting makes the result comparable.
    names.sort();
    return names;
}

} // namespace OrvTest
