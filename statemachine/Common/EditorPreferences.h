#ifndef ORV_COMMON_EDITORPREFERENCES_H
#define ORV_COMMON_EDITORPREFERENCES_H

#include "Common/VersionNumber.h"

#include <QColor>
#include <QFont>
#include <QString>

// Pen and brush of one drawing role; a role leaves unset colours invalid.
struct ItemColors
{
    QColor pen;
    QColor brush;
};

// The editor's naming and drawing defaults. Lives in memory only, created on
// first use and never destroyed; the fields are read directly by their users.
class EditorPreferences
{
public:
    static EditorPreferences *instance();
    // The next instance() creates a fresh object with the initial values.
    // The current one is kept alive (whoever still holds it stays valid),
    // so tests and a new document start from the defaults.
    static void resetInstance();

    ItemColors itemColors(int role) const;

    // Keeps a state size between the minimum and five times the minimum.
    void clampStateSize(double &width, double &height) const;

    // The radius of the dot of initial states. It stays between
    // MinInitialStateRadius and half the smaller minimum side of a state (2
    // to 20 with the default sizes): the dot is always smaller than a state.
    static constexpr double MinInitialStateRadius = 2.0;
    double initialStateRadius() const { return initialStateRadius_; }
    void setInitialStateRadius(double radius);

    QString machineName_;
    VersionNumber formatVersion_;
    double resizeMargin_;
    double stateWidth_;
    double stateHeight_;
    QFont stateFont_;
    double minStateWidth_;
    double minStateHeight_;
    int initialTransitionLength_;
    int transitionLineWidth_;
    int handleSize_;
    int arrowHeadWidth_;
    int arrowHeadLength_;
    QFont transitionFont_;
    int transitionPickWidth_;
    int machineBlockSize_;
    int portArrowLength_;
    int portArrowWidth_;
    QFont portFont_;
    double exportMargin_;
    double frameOffset_;
    double frameCornerRadius_;
    QFont frameFont_;
    double historyRadius_;
    double junctionRadius_;
    bool initialTransitionVisible_;

private:
    EditorPreferences();

    double initialStateRadius_;
    EditorPreferences(const EditorPreferences &) = delete;
    EditorPreferences &operator=(const EditorPreferences &) = delete;
};

#endif
