#ifndef DESIGNER_EDITORS_COLOREDITOR_H
#define DESIGNER_EDITORS_COLOREDITOR_H

#include <QColor>
#include <QWidget>

class QLineEdit;
class QPushButton;

// Edits a colour as RRGGBBAA text or through the colour dialog; a colour
// from the dialog is committed at once, typed text when the editing ends.
class ColorEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colorProperty READ colorProperty WRITE setColorProperty NOTIFY colorPropertyChanged USER true)

public:
    explicit ColorEditor(QWidget *parent);

    QColor colorProperty() const { return color_; }
    void setColorProperty(const QColor &color);

signals:
    void colorPropertyChanged(const QColor &color);

private slots:
    void chooseColor();
    void updateColor(const QString &text);

private:
    QColor color_;
    QLineEdit *lineEdit_;
    QPushButton *button_;
};

#endif
