/*
 * Moves port bytes between link payloads and the panel's port lists, checking the length of inputs
 * before the panel sees them.
 */
#include "link/PanelExchange.h"

#include "link/LinkFrame.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include <QCoreApplication>
#include <QtEndian>

namespace PanelLink {

bool applyInputFrame(GUI *gui, const QByteArray &payload, QString *error)
{
    const int inputSize = gui->inputPortsList()->totalByteSize();
    // Signed, so a 2-byte payload gives -2: it fails the check even for a panel without inputs,
    // and is reported as 0.
    const int received = payload.size() - PortsWordSize;
    if (received < inputSize) {
        *error = QCoreApplication::translate("Communicator",
                                             "Input frame too short: %1 bytes of input data, %2 expected.")
                     .arg(qMax(received, 0))
                     .arg(inputSize);
        return false;
    }
    // Borrows the payload's bytes without copying, so the array must not outlive payload.
    gui->readInput(QByteArray::fromRawData(payload.constData() + PortsWordSize, received));
    return true;
}

QByteArray outputFramePayload(GUI *gui)
{
    QByteArray outputs(gui->outputPortsList()->totalByteSize() + PortsWordSize, '\0');
    const int written = gui->writeOutput(outputs);
    // Fits only while written is at most totalByteSize().
    qToLittleEndian<quint32>(0, outputs.data() + written);
    return outputs;
}

} // namespace PanelLink
