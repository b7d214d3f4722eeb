#ifndef ORV_TESTS_DRAWNDOCUMENTS_H
#define ORV_TESTS_DRAWNDOCUMENTS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class QGraphicsScene;

namespace OrvTest {

// The simulation documents (SimulationDocuments) with drawings, for tests
// that look at the canvas. False when the file cannot be written or read.

// The pump with the initial state, Idle and Running side by side.
bool writeDrawnPump(const QString &path);
// The pump's input bytes of a frame: level, then three zero flags.
QByteArray pumpInputs(qint32 level);

// The names of the states marked current on a canvas, sorted: what the user
// sees in green.
QStringList currentStateNames(const QGraphicsScene *scene);

} // namespace OrvTest

#endif
