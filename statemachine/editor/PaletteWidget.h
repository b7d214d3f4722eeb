#ifndef ORV_EDITOR_PALETTEWIDGET_H
#define ORV_EDITOR_PALETTEWIDGET_H

#include "GraphicItems/EditorCommon.h"

#include <QList>
#include <QWidget>

#include <memory>

class PaletteButton;

namespace Ui {
class PaletteWidget;
}

// One collapsible section of the palette: a title button that shows and
// hides the section's buttons, and the buttons in the order they were added.
class PaletteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PaletteWidget(const QString &title, QWidget *parent = nullptr);
    ~PaletteWidget() override;

    void addButton(const QIcon &icon, const QString &text, EditorItemId itemId);

    const QList<PaletteButton *> &buttons() const { return buttons_; }
    Ui::PaletteWidget *form() const { return ui.get(); }

private slots:
    void SL_TitleClicked();

private:
    std::unique_ptr<Ui::PaletteWidget> ui;
    QList<PaletteButton *> buttons_;
};

#endif
