#ifndef ORV_SIMULATION_ZOOMSLIDER_H
#define ORV_SIMULATION_ZOOMSLIDER_H

#include <QWidget>

namespace Ui {
class ZoomSlider;
}

// The zoom control that floats over the simulation view: a vertical slider
// from 10 to 200 per cent between a plus and a minus button. Every change of
// the slider emits the zoom factor (the value / 100).
class ZoomSlider : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomSlider(QWidget *parent = nullptr);
    ~ZoomSlider() override;

    // One slider step up or down; the slider stops at its limits.
    void zoomIn();
    void zoomOut();
    int value() const;

signals:
    void scale(double zoom);

private slots:
    void sliderChange(int value);
    void plusClicked();
    void minusClicked();

private:
    Ui::ZoomSlider *ui_;
};

#endif
