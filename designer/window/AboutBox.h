#ifndef DESIGNER_WINDOW_ABOUTBOX_H
#define DESIGNER_WINDOW_ABOUTBOX_H

#include <QDialog>

class CustomSplashWidget;
class Ui_AboutBox;

// The designer's About dialog: the shared information widget on white with
// a Close button below. Its size follows its content and cannot change.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);
    ~AboutBox() override;

    CustomSplashWidget *information() const;

private:
    Ui_AboutBox *ui_;
};

#endif
