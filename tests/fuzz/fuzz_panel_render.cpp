// A panel file as the simulate mode plays it: loaded, given one input frame
// of its ports' size and painted offscreen, then torn down.

#include "PanelFuzzSupport.h"

#include "GUI/Frame.h"
#include "GUI/GUI.h"
#include "GUI/PortsList.h"

#include <QFrame>
#include <QImage>
#include <QPainter>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::unique_ptr<GUI> gui = OrvFuzz::loadPanelInput(data, size);
    if (gui) {
        if (!gui->readInput(QByteArray(gui->inputPortsList()->totalByteSize(), '\x41')))
            OrvFuzz::fail("a panel refuses inputs of its own size", std::to_string(size) + " bytes");
        // The top left of the frame: every element there is painted, and the
        // image stays small whatever size the frame has.
        QFrame *window = gui->frame()->qFrame();
        QImage image(window->size().boundedTo(QSize(512, 512)).expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        QPainter painter(&image);
        window->render(&painter);
    }
    gui.reset();
    OrvFuzz::flushDeletions();
    return 0;
}
