#include "Common/EditorPreferences.h"

#include <algorithm>
#include <vector>

namespace {

const double MaxStateSizeFactor = 5.0;

// Brings value into [minimum, factor * minimum].
void clampToRange(double &value, double minimum)
{
    if (minimum > value)
        value = minimum;
    else if (value > MaxStateSizeFactor * minimum)
        value = MaxStateSizeFactor * minimum;
}

QFont fontOfSize(int pointSize)
{
    QFont font;
    font.setPointSize(pointSize);
    return font;
}

ItemColors colors(const QColor &pen, const QColor &brush = QColor())
{
    return ItemColors{pen, brush};
}

} // namespace

namespace {

EditorPreferences *currentPreferences = nullptr;

} // namespace

EditorPreferences *EditorPreferences::instance()
{
    if (!currentPreferences)
        currentPreferences = new EditorPreferences;
    return currentPreferences;
}

void EditorPreferences::resetInstance()
{
    // Retired objects stay reachable and are never destroyed, as instance()
    // promises; the list itself is never destroyed either.
    static auto *const retired = new std::vector<EditorPreferences *>;
    if (currentPreferences)
        retired->push_back(currentPreferences);
    currentPreferences = nullptr;
}

EditorPreferences::EditorPreferences()
    : machineName_(QStringLiteral("StateMachine")),
      formatVersion_("2.1"),
      resizeMargin_(5.0),
      stateWidth_(144.0),
      stateHeight_(80.0),
      minStateWidth_(72.0),
      minStateHeight_(40.0),
      initialTransitionLength_(50),
      transitionLineWidth_(1),
      handleSize_(8),
      arrowHeadWidth_(10),
      arrowHeadLength_(10),
      transitionPickWidth_(5),
      machineBlockSize_(200),
      portArrowLength_(12),
      portArrowWidth_(20),
      portFont_(fontOfSize(12)),
      exportMargin_(10.0),
      frameOffset_(10.0),
      frameCornerRadius_(10.0),
      historyRadius_(20.0),
      junctionRadius_(10.0),
      initialTransitionVisible_(true),
      initialStateRadius_(6.0)
{
}

void EditorPreferences::clampStateSize(double &width, double &height) const
{
    clampToRange(width, minStateWidth_);
    clampToRange(height, minStateHeight_);
}

void EditorPreferences::setInitialStateRadius(double radius)
{
    const double maximum = std::min(minStateWidth_, minStateHeight_) / 2.0;
    // Written so that a radius that is no number becomes the minimum.
    if (!(radius >= MinInitialStateRadius))
        radius = MinInitialStateRadius;
    initialStateRadius_ = std::min(radius, maximum);
}

ItemColors EditorPreferences::itemColors(int role) const
{
    // Shared by the four state kinds: selected, current (running
    // simulation) and error (marked by the check or by generation).
    const ItemColors selected = colors(QColor(100, 170, 255, 255), QColor(100, 170, 255, 30));
    const ItemColors current = colors(QColor(0, 255, 0, 255), QColor(0, 255, 0, 40));
    const ItemColors error = colors(QColor(255, 0, 0, 255), QColor(255, 0, 0, 30));
    const QColor black(0, 0, 0, 255);
    const QColor transparent(0, 0, 0, 0);
    const QColor white(255, 255, 255, 255);
    const ItemColors handle = colors(QColor(170, 200, 255, 255), QColor(195, 228, 233, 255));

    switch (role) {
    case 0: // regular state
    case 8: // history state
        return colors(black, transparent);
    case 4: // closed super state
        return colors(black, QColor(192, 192, 255, 40));
    case 12: // junction
        return colors(QColor(70, 70, 70, 255), QColor(255, 255, 255, 0));
    case 1: case 5: case 9: case 13: case 32:
        return selected;
    case 2: case 6: case 10: case 14: case 31:
        return current;
    case 3: case 7: case 11: case 15: case 33:
        return error;
    case 16: // frame of an opened super state
        return colors(black, white);
    case 17:
        return colors(QColor(0, 255, 0, 255), white);
    case 18:
        return colors(QColor(255, 0, 0, 255), white);
    case 21: // transition line and arrow head
        return colors(QColor(100, 170, 255, 255), QColor(100, 170, 255, 255));
    case 22:
        return colors(QColor(0, 255, 0, 255), QColor(0, 255, 0, 255));
    case 23:
        return colors(QColor(255, 0, 0, 255), QColor(255, 0, 0, 255));
    case 24: // guide lines to a control point
        return colors(QColor(100, 170, 255, 90), transparent);
    case 25: case 26: // control-point handle
        return handle;
    case 27:
        return colors(QColor(255, 0, 0, 255), QColor(255, 0, 0, 60));
    case 28: // priority number: text only
        return colors(QColor(255, 0, 0, 255));
    case 29: // action label text
        return colors(QColor(0, 180, 0, 255), transparent);
    case 30: // guard label text
        return colors(QColor(0, 0, 128, 255), transparent);
    default: // 19 (resize grip), 20 (transition, normal) and unknown roles
        return colors(black, black);
    }
}
