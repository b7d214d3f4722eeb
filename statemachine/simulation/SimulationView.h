#ifndef ORV_SIMULATION_SIMULATIONVIEW_H
#define ORV_SIMULATION_SIMULATIONVIEW_H

#include <QGraphicsView>

class ZoomSlider;

// The diagram view of the simulation dialog: its own zoom control floats over
// the top-left corner, the wheel moves that control (zooming in around the
// point under the mouse), and mouse moves never reach the scene, so the
// diagram can be neither hovered nor dragged.
class SimulationView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit SimulationView(QWidget *parent = nullptr);
    ~SimulationView() override;

    ZoomSlider *zoomSlider() const { return zoomSlider_; }
    double zoom() const { return scale_; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void doScale(double zoom);

private:
    ZoomSlider *zoomSlider_;
    double scale_ = 1.0;
};

#endif
