/*
 * Wheel and slider both act through ZoomSlider, whose scale signal makes doScale set the view's
 * zoom.
 */
#include "simulation/SimulationView.h"

#include "simulation/ZoomSlider.h"

#include <QMouseEvent>
#include <QWheelEvent>

SimulationView::SimulationView(QWidget *parent) : QGraphicsView(parent), zoomSlider_(new ZoomSlider(this))
{
    zoomSlider_->move(10, 10);
    connect(zoomSlider_, &ZoomSlider::scale, this, &SimulationView::doScale);
}

SimulationView::~SimulationView() = default;

void SimulationView::doScale(double zoom)
{
    // Undo the last zoom, then apply the new one.
    scale(1.0 / scale_, 1.0 / scale_);
    // Must hold the factor in force: going from 2.0 to 3.0 scales by 0.5, then by 3.0.
    scale_ = zoom;
    scale(zoom, zoom);
}

void SimulationView::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

void SimulationView::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() <= 0) {
        zoomSlider_->zoomOut();
    } else {
        // Centred before zooming, while the mouse position still maps with the old scale.
        if (scene())
            centerOn(mapToScene(event->position().toPoint()));
        zoomSlider_->zoomIn();
    }
    event->accept();
}
