/*
 * Fits a value to what a numeric property can hold and words the notes that tell the user what
 * changed. limitedValue chooses by property kind between whole numbers, held to their edit ranges,
 * and reals, held to what a double can represent. An invalid result means the input was not taken,
 * and untakenText then gives the reason. movedValuesNote belongs after the write: it compares
 * snapshots from before and after to report what the object itself changed.
 */
#include "properties/LimitedValue.h"

#include "commands/PropertySnapshot.h"
#include "editors/NumberList.h"
#include "panelfile/DoubleText.h"
#include "panelfile/PanelLimits.h"
#include "panelfile/PropertyValue.h"
#include "properties/ValueText.h"

#include "Common/Coord2D.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// part brings its own leading space, so an empty one leaves no gap. A limit of 100 on "value"
// gives: "value" is at most 100: 250 became 100. The texts are only marked here for translation
// and looked up in the call below.
QString limitNote(const QMetaProperty &property, const QString &part, bool above, const QString &limit,
                  const QString &typed)
{
    const char *text = above ? QT_TRANSLATE_NOOP("PropertiesModel", "\"%1\"%2 is at most %3: %4 became %3.")
                             : QT_TRANSLATE_NOOP("PropertiesModel", "\"%1\"%2 is at least %3: %4 became %3.");
    return QCoreApplication::translate("PropertiesModel", text)
        .arg(QString::fromLatin1(property.name()), part, limit, typed);
}

// " x" and " y" of a position, " width" and " height" of a size; nothing
// for a single number.
QString partName(const QMetaProperty &property, int count, int index)
{
    if (count == 1)
        return QString();
    // Sizes and positions share the type Coord2D, so only the property's name tells them apart.
    if (qstrcmp(property.name(), "size") == 0)
        return index == 0 ? QStringLiteral(" width") : QStringLiteral(" height");
    return index == 0 ? QStringLiteral(" x") : QStringLiteral(" y");
}

// The numbers of value and their texts as given: a typed number beyond a
// qint64 is named as typed.
bool wholeNumbers(const QVariant &value, int count, QList<qint64> *numbers, QStringList *texts)
{
    // Typed text brings its own spelling along in texts; for the other types the texts are made
    // from the numbers further down.
    if (value.userType() == QMetaType::QString)
        return parseNumberList(value.toString(), count, numbers, texts);
    if (value.userType() == Coord2D::MetaType && count == 2) {
        const Coord2D point = value.value<Coord2D>();
        *numbers = {point.x(), point.y()};
    } else {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        // A single number cannot stand for a pair, so it fails when two are wanted.
        if (!ok || count != 1)
            return false;
        *numbers = {number};
    }
    texts->clear();
    for (qint64 number : qAsConst(*numbers))
        *texts << QString::number(number);
    return true;
}

// Returns an invalid value, with no note, when the property has no edit ranges or the value does
// not hold one number for each range.
QVariant limitedWholeNumbers(const QObject *object, const QMetaProperty &property, const QVariant &value,
                             QString *note)
{
    const QList<PanelLimits::IntRange> ranges = PanelLimits::editRanges(object, property);
    QList<qint64> numbers;
    QStringList texts;
    if (ranges.isEmpty() || !wholeNumbers(value, ranges.size(), &numbers, &texts))
        return QVariant();
    QStringList notes;
    QList<int> limited;
    for (int i = 0; i < ranges.size(); ++i) {
        const qint64 number = numbers.at(i);
        const PanelLimits::IntRange &range = ranges.at(i);
        // Bounded as 64-bit before the cast: 5000000000 in a range of 0 to 100 becomes 100, where
        // casting first would have cut it to some unrelated int.
        const int bounded = int(qBound<qint64>(range.minimum, number, range.maximum));
        if (bounded != number) {
            notes << limitNote(property, partName(property, ranges.size(), i), number > range.maximum,
                               QString::number(bounded), texts.at(i));
        }
        limited << bounded;
    }
    *note = notes.join(QLatin1Char(' '));
    // Two ranges mean a Coord2D property, in the order x, y or width, height; otherwise the single
    // int is the value.
    if (limited.size() == 2)
        return QVariant::fromValue(Coord2D(limited.at(0), limited.at(1)));
    return limited.first();
}

// Whether a real's text names 0 itself: its digits before any exponent are
// all 0 (or it has none, as "inf").
bool namesZero(const QString &text)
{
    static const QRegularExpression exponent(QStringLiteral("[eE]"));
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    // Only the part before the exponent counts: "0e5" names zero despite its 5, while "1e-400"
    // does not, although it too ends up as 0.
    return !text.section(exponent, 0, 0).contains(nonZeroDigit);
}

// A zero has no sign in a panel: whether an element keeps the sign of a -0
// depends on what it held, and a -0 saved would open as 0.
double unsignedZero(double real)
{
    return real == 0 ? 0.0 : real;
}

QVariant limitedReal(const QMetaProperty &property, const QVariant &value, QString *note)
{
    // A value that is already a number needs no parsing and gets no note; at most it loses the
    // sign of a zero.
    if (value.userType() != QMetaType::QString)
        return unsignedZero(value.toDouble());
    double real = 0;
    bool beyond = false;
    const QString typed = value.toString().trimmed();
    if (!parseReal(typed, &real, &beyond))
        return QVariant();
    real = unsignedZero(real);
    if (beyond) {
        // Only the sign of real is used here, so "-1e400" becomes the lowest finite double, and
        // the note says "at least" for it.
        const double limit = std::copysign(std::numeric_limits<double>::max(), real);
        *note = limitNote(property, QString(), real > 0, doubleText(limit), typed);
        real = limit;
    } else if (real == 0 && !namesZero(typed)) {
        // Too small for a double: its nearest double is 0.
        *note =
            QCoreApplication::translate("PropertiesModel", "\"%1\" holds no number nearer to 0 than %2: %3 became %4.")
                .arg(QString::fromLatin1(property.name()), doubleText(std::numeric_limits<double>::denorm_min()), typed,
                     doubleText(real));
    }
    return real;
}

// As the property table shows it: an enumeration by its key.
QString shownText(const QMetaProperty &property, const QVariant &value)
{
    return propertyValueKind(property) == PropertyValueKind::Enum ? enumKey(property, value) : valueText(value);
}

bool isNumber(const QMetaProperty &property)
{
    const PropertyValueKind kind = propertyValueKind(property);
    return kind == PropertyValueKind::Int || kind == PropertyValueKind::Double;
}

} // namespace

QString untakenText(const QMetaProperty &property, const QVariant &value)
{
    QString kind;
    switch (propertyValueKind(property)) {
    case PropertyValueKind::Int:
        kind = QCoreApplication::translate("PropertiesModel", "a whole number");
        break;
    case PropertyValueKind::Coord2D:
        // partName puts a space in front for use inside limitNote; trimmed, the parts read "x, y"
        // or "width, height".
        kind = QCoreApplication::translate("PropertiesModel", "two whole numbers, \"%1, %2\"")
                   .arg(partName(property, 2, 0).trimmed(), partName(property, 2, 1).trimmed());
        break;
    case PropertyValueKind::Double:
        kind = QCoreApplication::translate("PropertiesModel", "a finite number");
        break;
    // Other kinds get no text, as limitedValue hands their values back unchanged.
    default:
        return QString();
    }
    const QString typed = value.toString();
    QString text = QCoreApplication::translate("PropertiesModel", "\"%1\" takes %2: \"%3\" is not taken.")
                       .arg(QString::fromLatin1(property.name()), kind, typed);
    // Only for reals, as in "1,5": in a pair the comma is the separator.
    if (propertyValueKind(property) == PropertyValueKind::Double && typed.contains(QLatin1Char(',')))
        text += QLatin1Char(' ') +
                QCoreApplication::translate("PropertiesModel", "A comma is not a decimal point here.");
    return text;
}

QVariant limitedValue(const QObject *object, const QMetaProperty &property, const QVariant &value, QString *note)
{
    // Cleared first, so that every path which applies no limit leaves the note empty. note must
    // point to a string.
    note->clear();
    switch (propertyValueKind(property)) {
    case PropertyValueKind::Int:
    case PropertyValueKind::Coord2D:
        return limitedWholeNumbers(object, property, value, note);
    case PropertyValueKind::Double:
        return limitedReal(property, value, note);
    default:
        return value;
    }
}

QString movedValuesNote(const QMetaProperty &property, const QVariant &given, const PropertySnapshot &before,
                        const PropertySnapshot &after)
{
    QStringList notes;
    const QVariant taken = after.value(property.name());
    // The limit is inferred from the outcome: given 60 and taken 40 reads as "at most 40", given 5
    // and taken 10 as "at least 10". A property absent from the later snapshot is passed over.
    if (isNumber(property) && taken.isValid() && taken.toDouble() != given.toDouble()) {
        notes << limitNote(property, QString(), given.toDouble() > taken.toDouble(), shownText(property, taken),
                           shownText(property, given));
    }
    for (const PropertyWrite &moved : after.differencesFrom(before)) {
        // The property that was set has been dealt with above; here it would be reported as having
        // moved itself.
        if (qstrcmp(moved.property.name(), property.name()) == 0)
            continue;
        notes << QCoreApplication::translate("PropertiesModel", "\"%1\" moved \"%2\": %3 became %4.")
                     .arg(QString::fromLatin1(property.name()), QString::fromLatin1(moved.property.name()),
                          shownText(moved.property, before.value(moved.property.name())),
                          shownText(moved.property, moved.value));
    }
    return notes.join(QLatin1Char(' '));
}
