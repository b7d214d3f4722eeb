// A host of the generated Plant panels: exchanges a value of every port type
// with both panels through the generated glue, checks what the panels show
// and hand back, prints "OK" and ends.
#include "gui_pump_panel.h"
#include "gui_tank_panel.h"
#include "qt_gui.h"

#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

#include <cstdio>
#include <cstring>

// Filled by Plant_gui_init and needed until Plant_gui_dispose; exchange passes both to the glue
// and does not check them.
static gui_handle tank;
static gui_handle pump;

// The generated glue declares this function inside extern "C", so a definition with C++ linkage
// would not link. It needs an existing QApplication, which qt_gui_init creates before the call.
extern "C" void Plant_gui_init(void)
{
    tank = GUI_create_tank_panel();
    pump = GUI_create_pump_panel();
}

extern "C" void Plant_gui_dispose(void)
{
    GUI_dispose_tank_panel(tank);
    GUI_dispose_pump_panel(pump);
}

namespace {

int failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

// Looks through the widgets of both panels for exactly this text, so a match does not tell which
// panel shows it.
bool labelShows(const QString &text)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->text() == text)
            return true;
    }
    return false;
}

// Every field starts at -1, so a zero seen after an exchange was written by the glue and is not
// left over.
struct Outputs
{
    int32 setpoint = -1;
    int8 pumpEnable = -1;
    int32 flow = -1;
    real angle = -1;
    int8 stop = -1;
};

Outputs exchange()
{
    // Zero-filled because a string port may copy its whole array, as GUI_io_tank does, and not
    // stop at the terminator.
    uint8 status[24] = {0};
    std::strcpy(reinterpret_cast<char *>(status), "filling");
    uint8 message[12] = {0};
    std::strcpy(reinterpret_cast<char *>(message), "pump ok");
    Outputs out;
    GUI_io_tank_panel(tank, 42, 21.5, 1, status, &out.setpoint, &out.pumpEnable);
    GUI_io_pump_panel(pump, 1480.25, 7, 1, message, &out.flow, &out.angle, &out.stop);
    return out;
}

void run()
{
    const Outputs before = exchange();
    check(before.setpoint == 0 && before.pumpEnable == 0 && before.flow == 0 && before.angle == 0
              && before.stop == 0,
          "outputs are zero before the first exchange was processed");
    QApplication::processEvents();
    check(labelShows(QStringLiteral("21.5")), "tank shows the real input");
    check(labelShows(QStringLiteral("filling")), "tank shows the string input");
    check(labelShows(QStringLiteral("1480.25")), "pump shows the real input");
    check(labelShows(QStringLiteral("7")), "pump shows the integer input");
    check(labelShows(QStringLiteral("pump ok")), "pump shows the string input");

    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *spin = qobject_cast<QSpinBox *>(widget))
            spin->setValue(123);
    }
    // An exchange hands back outputs of work already processed. This one sends the request,
    // processEvents carries it out, and the next exchange reads the 123 set above.
    exchange();
    QApplication::processEvents();
    const Outputs after = exchange();
    check(after.flow == 123, "pump hands back the integer output");
    check(after.setpoint == 60, "tank hands back the slider's value");
    check(after.pumpEnable == 0 && after.angle == 0 && after.stop == 0, "untouched outputs stay zero");
    if (failures == 0)
        std::printf("OK\n");
    std::fflush(stdout);
    QCoreApplication::exit(failures == 0 ? 0 : 1);
}

} // namespace

int main(int argc, char *argv[])
{
    qt_gui_init(argc, argv);
    // Runs once the event loop has started: QCoreApplication::exit has no effect before that, and
    // its code becomes the result of qt_gui_run.
    QTimer::singleShot(0, run);
    const int status = qt_gui_run();
    qt_gui_end();
    return status;
}
