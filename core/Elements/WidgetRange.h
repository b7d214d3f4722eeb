#ifndef LXGUI_ELEMENTS_WIDGETRANGE_H
#define LXGUI_ELEMENTS_WIDGETRANGE_H

#include <QtGlobal>

// The range in which an element's minimum and maximum reach its widget. A
// widget's own integer arithmetic draws and steps a range only up to some
// width: a range within it reaches the widget as it is, a wider one as the
// steps 0 to that width, spread evenly from the minimum (step 0) to the
// maximum (the last step). A widget value maps back to the element's
// nearest whole number, and that number to the same step again. A minimum
// above the maximum leaves the minimum alone, as Qt's widgets do.
class WidgetRange
{
public:
    // widest: the widest range the widget takes as it is, at least 1.
    explicit WidgetRange(int widest);

    void setBounds(int minimum, int maximum);
    int widgetMinimum() const;
    int widgetMaximum() const;

    // The value kept within the bounds.
    int bounded(int value) const;
    // The widget value of an element value: its nearest step when mapped.
    int toWidget(int value) const;
    // The element value of a widget value.
    int fromWidget(int value) const;

private:
    qint64 width() const { return qint64(maximum_) - minimum_; }
    bool isMapped() const { return width() > widest_; }

    int widest_;
    int minimum_ = 0;
    int maximum_ = 0;
};

#endif
