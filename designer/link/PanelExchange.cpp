#include "link/PanelExchange.h"

#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include <QCoreApplication>
#include <QtEndian>

namespace PanelLink {

namespace {

const int SkippedInputWordSize = 4;
const int OutputEndWordSize = 4;

} // namespace

bool applyInputFrame(GUI *gui, const QByteArray &payload, QString *error)
{
    const int inputSize = gui->inputPortsList()->totalByteSize();
    const int received = payload.size() - SkippedInputWordSize;
    if (received < inputSize) {
        *error = QCoreApplication::translate("Communicator",
                                             "Input frame too short: %1 bytes of input data, %2 expected.")
                     .arg(qMax(received, 0))
                     .arg(inputSize);
        return false;
    }
    gui->readInput(QByteArray::fromRawData(payload.constData() + SkippedInputWordSize, received));
    return true;
}

QByteArray outputFramePayload(GUI *gui)
{
    QByteArray outputs(gui->outputPortsList()->totalByteSize() + OutputEndWordSize, '\0');
    const int written = gui->writeOutput(outputs);
    qToLittleEndian<quint32>(0, outputs.data() + written);
    return outputs;
}

} // namespace PanelLink
