#ifndef ORV_APP_WINDOW_ABOUTDLG_H
#define ORV_APP_WINDOW_ABOUTDLG_H

#include <QDialog>

class Ui_AboutDlg;

// The About box of the editor window: the splash's information on white,
// with a Close button. It keeps the size of its contents.
class AboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDlg(QWidget *parent = nullptr);
    ~AboutDlg() override;

    Ui_AboutDlg *form() const { return ui_; }

private:
    Ui_AboutDlg *ui_;
};

#endif
