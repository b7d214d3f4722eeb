#ifndef ORV_SIMULATION_SIMULATIONLOGDLG_H
#define ORV_SIMULATION_SIMULATIONLOGDLG_H

#include <QDialog>

namespace Ui {
class SimulationLogDlg;
}

// Kind of a line in the simulation log.
enum LogType { LogInformation = 0, LogError = 1 };

// The log window of the simulation host: coloured progress and error lines.
// OK is enabled only while the last line is an error line, so that the user
// can dismiss the window after a failure; Escape and the close button always
// close it. Closing only hides it: the lines stay.
class SimulationLogDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SimulationLogDlg(QWidget *parent = nullptr);
    ~SimulationLogDlg() override;

public slots:
    // Appends text as one line, black for information and red for an error;
    // the text is shown as written, never as markup.
    void SL_AppendLog(QString text, LogType logType);

private:
    Ui::SimulationLogDlg *ui_;
};

#endif
