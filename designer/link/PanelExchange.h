#ifndef DESIGNER_LINK_PANELEXCHANGE_H
#define DESIGNER_LINK_PANELEXCHANGE_H

#include <QByteArray>
#include <QString>

class GUI;

// What a panel makes of the link's frames, apart from the socket that
// carries them.
namespace PanelLink {

// Hands the inputs of an input frame's payload (a word to skip, then the
// inputs) to the panel. The ports read at fixed offsets: a payload too short
// for the panel's inputs changes nothing and gives false with the error set.
bool applyInputFrame(GUI *gui, const QByteArray &payload, QString *error);

// The payload of the answer to an output request: the panel's outputs, then
// a word 0.
QByteArray outputFramePayload(GUI *gui);

} // namespace PanelLink

#endif
