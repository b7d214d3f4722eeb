#ifndef DESIGNER_EDITORS_FONTEDITOR_H
#define DESIGNER_EDITORS_FONTEDITOR_H

#include <QFont>
#include <QWidget>

class QLabel;
class QPushButton;

// Shows a font and chooses another in the font dialog, committed at once.
class FontEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QFont fontProperty READ fontProperty WRITE setFontProperty NOTIFY fontPropertyChanged USER true)

public:
    explicit FontEditor(QWidget *parent);

    QFont fontProperty() const { return font_; }
    void setFontProperty(const QFont &font);

signals:
    void fontPropertyChanged(const QFont &font);

private slots:
    void chooseFont();

private:
    QLabel *label_;
    QPushButton *button_;
    QFont font_;
};

#endif
