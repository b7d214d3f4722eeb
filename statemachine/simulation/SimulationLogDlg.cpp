/*
 * Writes each log line as coloured HTML, scrolls to it and lets its type decide whether OK can be
 * clicked.
 */
#include "simulation/SimulationLogDlg.h"
#include "ui_SimulationLogDlg.h"

SimulationLogDlg::SimulationLogDlg(QWidget *parent)
    : QDialog(parent)
    , ui_(new Ui::SimulationLogDlg)
{
    ui_->setupUi(this);
}

SimulationLogDlg::~SimulationLogDlg()
{
    delete ui_;
}

void SimulationLogDlg::SL_AppendLog(QString text, LogType logType)
{
    const QString colour = logType == LogError ? QStringLiteral("red") : QStringLiteral("black");
    // Compiler messages and paths may hold "<" or "&"; line ends stay.
    const QString shown = text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // Both values go in with one arg call: in chained calls a "%2" within the first value would be
    // replaced too.
    ui_->simulationLog->appendHtml(QStringLiteral("<font color=%1>%2</font>").arg(colour, shown));
    ui_->simulationLog->ensureCursorVisible();
    ui_->okButton->setEnabled(logType == LogError);
}
