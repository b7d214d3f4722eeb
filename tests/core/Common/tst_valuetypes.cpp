/*
 * Checks the small value types that panels are described with: coordinates, image paths, port and
 * object references, fonts and loaded resources, along with their metatype ids and their
 * comparison inside variants. Image paths resolve against a resource root, a given folder or a
 * default folder kept in QSettings. The test therefore names its own settings store once at the
 * start and empties it before each case, so that no stored folder leaks from one case to the next.
 */
#include "Common/CustomTypes.h"
#include "Common/DataDesc.h"
#include "Common/ObjectRef.h"
#include "Common/PathUtils.h"
#include "Common/Resource.h"

#include "TestElement.h"
#include "TestEnvironment.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

class TestValueTypes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void coord2D();
    void metatypesAreRegistered();
    void resolvedPath_data();
    void resolvedPath();
    void defaultFolderFollowsTheSetting();
    void portAndObjectRefs();
    void variantEqual_data();
    void variantEqual();
    void fontFromString();
    void longPathNameKeepsThePath();
    void resourceLoadsOrStaysNull();
};

void TestValueTypes::initTestCase()
{
    // These names select the store that a default QSettings object opens, so they must be set
    // before init() first clears it.
    QCoreApplication::setOrganizationName("Vantreso");
    QCoreApplication::setApplicationName("LxGUITest");
}

// Qt Test calls this before every test function and every data row, so the default-folder row of
// resolvedPath starts with no stored folder.
void TestValueTypes::init()
{
    QSettings().clear();
}

void TestValueTypes::coord2D()
{
    QCOMPARE(Coord2D(), Coord2D(0, 0));
    const Coord2D size(QSize(640, 480));
    QCOMPARE(size.x(), 640);
    QCOMPARE(size.y(), 480);
    QCOMPARE(size.width(), 640);
    QCOMPARE(size.height(), 480);
    // The same pair converts to a point or a size: x doubles as width and y as height.
    QCOMPARE(size.as<QPoint>(), QPoint(640, 480));
    QCOMPARE(size.as<QSize>(), QSize(640, 480));
    QCOMPARE(QSize(Coord2D(3, 4)), QSize(3, 4));
    QCOMPARE(Coord2D(QPoint(-3, 4)), Coord2D(-3, 4));
    // Fractions are rounded to the nearest integer, not cut: 2.6 becomes 3, and 1.5 below becomes
    // 2.
    QCOMPARE(Coord2D(QPointF(1.4, 2.6)), Coord2D(1, 3));
    QCOMPARE(Coord2D(QSizeF(1.5, 0.4)), Coord2D(2, 0));
    QVERIFY(Coord2D(1, 2) != Coord2D(1, 3));
    // An empty size is valid; a single negative component is enough to make it invalid.
    QVERIFY(Coord2D(0, 0).isValidSize());
    QVERIFY(!Coord2D(-1, 5).isValidSize());
}

void TestValueTypes::metatypesAreRegistered()
{
    QCOMPARE(QMetaType::type("Coord2D"), Coord2D::MetaType);
    QCOMPARE(QMetaType::type("ImagePath"), ImagePath::MetaType);
    QCOMPARE(QMetaType::type("InputPortRef"), InputPortRef::MetaType);
    QCOMPARE(QMetaType::type("OutputPortRef"), OutputPortRef::MetaType);
    // Ids from QMetaType::User upwards belong to types registered at run time, not to Qt's
    // built-in ones.
    QVERIFY(Coord2D::MetaType >= QMetaType::User);

    // Properties of these types report the ids, and carry values both ways.
    TestElement element;
    const QMetaObject *mo = element.metaObject();
    QCOMPARE(mo->property(mo->indexOfProperty("position")).userType(), Coord2D::MetaType);
    QCOMPARE(mo->property(mo->indexOfProperty("input")).userType(), InputPortRef::MetaType);
    QCOMPARE(mo->property(mo->indexOfProperty("output")).userType(), OutputPortRef::MetaType);
    QCOMPARE(mo->property(mo->indexOfProperty("image")).userType(), ImagePath::MetaType);
    // setProperty returns true only for a declared property that accepted the value; a misspelt
    // name would create a dynamic property and return false.
    QVERIFY(element.setProperty("position", QVariant::fromValue(Coord2D(7, 8))));
    QCOMPARE(element.property("position").value<Coord2D>(), Coord2D(7, 8));
}

void TestValueTypes::resolvedPath_data()
{
    QTest::addColumn<QString>("path");
    // The kind travels as an int, which needs no metatype of its own, and is cast back to PathKind
    // in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("resources");
    QTest::addColumn<QString>("expected");
    // Resource paths get the ":/" prefix and ignore the folder passed in.
    QTest::newRow("resource") << "images/logo.png" << int(ImagePath::InternalResource) << "/panels"
                              << ":/images/logo.png";
    QTest::newRow("resource ignores the folder") << "a.png" << int(ImagePath::InternalResource) << ""
                                                 << ":/a.png";
    QTest::newRow("panel folder") << "a.png" << int(ImagePath::XMLFolder) << "/panels" << "/panels/a.png";
    QTest::newRow("panel subfolder") << "img/a.png" << int(ImagePath::XMLFolder) << "/panels"
                                     << "/panels/img/a.png";
    // An absolute path wins over the folder, which is not put in front of it.
    QTest::newRow("absolute path") << "/elsewhere/a.png" << int(ImagePath::XMLFolder) << "/panels"
                                   << "/elsewhere/a.png";
    // A relative folder is taken from the current directory, so the result is still absolute.
    QTest::newRow("relative folder") << "a.png" << int(ImagePath::XMLFolder) << "panels"
                                     << QDir::currentPath() + "/panels/a.png";
    // With no folder stored, the default is "default-images" beside the program; "/panels" plays
    // no part.
    QTest::newRow("default folder ignores the given one")
        << "a.png" << int(ImagePath::DefaultFolder) << "/panels"
        << QCoreApplication::applicationDirPath() + "/default-images/a.png";
}

void TestValueTypes::resolvedPath()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, resources);
    QFETCH(QString, expected);
    const QDir folder = resources.isEmpty() ? QDir() : QDir(resources);
    QCOMPARE(ImagePath(path, ImagePath::PathKind(kind)).resolvedPath(folder), expected);
}

void TestValueTypes::defaultFolderFollowsTheSetting()
{
    const QString fallback = QCoreApplication::applicationDirPath() + "/default-images";
    QCOMPARE(ImagePath::defaultBasePath().path(), fallback);
    // A stored but empty value counts as no setting, so the fallback still applies.
    QSettings().setValue("defaultImagesPath", QString());
    QCOMPARE(ImagePath::defaultBasePath().path(), fallback);

    ImagePath::setDefaultBasePath(QDir("/opt/images"));
    QCOMPARE(QSettings().value("defaultImagesPath").toString(), QString("/opt/images"));
    // The new folder takes effect at once, and the "/panels" argument is ignored for this kind.
    QCOMPARE(ImagePath("b.png", ImagePath::DefaultFolder).resolvedPath(QDir("/panels")),
             QString("/opt/images/b.png"));

    // A relative folder is stored as an absolute one.
    ImagePath::setDefaultBasePath(QDir("rel"));
    QCOMPARE(QSettings().value("defaultImagesPath").toString(), QDir::currentPath() + "/rel");

    const ImagePath image("b.png", ImagePath::DefaultFolder);
    QVERIFY(image.isDefaultFolder());
    // A path given without a kind does not belong to the default folder.
    QVERIFY(!ImagePath("b.png").isDefaultFolder());
    QVERIFY(ImagePath().isNull());
    QVERIFY(!ImagePath());
    QVERIFY(bool(image));
    // Equality covers both the kind and the path, and the path is compared with regard to case, as
    // "B.png" below shows.
    QVERIFY(image != ImagePath("b.png", ImagePath::XMLFolder));
    QVERIFY(image == ImagePath("b.png", ImagePath::DefaultFolder));
    QVERIFY(image != ImagePath("B.png", ImagePath::DefaultFolder));
    ImagePath changed;
    // setPath must leave the object equal to one constructed with the same arguments.
    changed.setPath("b.png", ImagePath::DefaultFolder);
    QCOMPARE(changed, image);
}

void TestValueTypes::portAndObjectRefs()
{
    const InputPortRef input("speed");
    QCOMPARE(input.name(), QString("speed"));
    QVERIFY(input == InputPortRef("speed"));
    // Port names differ by case, so "speed" and "Speed" are two ports.
    QVERIFY(input != InputPortRef("Speed"));
    QVERIFY(InputPortRef().isNull());
    QVERIFY(!OutputPortRef());
    OutputPortRef output;
    output.setName("out");
    QVERIFY(bool(output));
    QCOMPARE(output, OutputPortRef("out"));

    const ObjectRef none;
    QCOMPARE(none.kind(), ObjectRef::kInvalid);
    // The default index of 0 would be a usable one; it is the kind that makes this reference
    // invalid.
    QCOMPARE(none.index(), 0);
    QVERIFY(!none.isValid());
    // A proper kind does not rescue a negative index.
    QVERIFY(!ObjectRef(ObjectRef::kElement, -1).isValid());
    QVERIFY(ObjectRef(ObjectRef::kInput, 2).isValid());
    QVERIFY(ObjectRef(ObjectRef::kInput, 2) == ObjectRef(ObjectRef::kInput, 2));
    QVERIFY(ObjectRef(ObjectRef::kInput, 2) != ObjectRef(ObjectRef::kOutput, 2));

    QCOMPARE(DataDesc().type, DT_INVALID);
    QCOMPARE(DataDesc().size, 1);
}

void TestValueTypes::variantEqual_data()
{
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<bool>("equal");
    // Types must match before values are compared: int 1 and double 1.0 are different here,
    // although QVariant's own comparison may convert between numbers.
    QTest::newRow("int and double") << QVariant(1) << QVariant(1.0) << false;
    QTest::newRow("equal ints") << QVariant(1) << QVariant(1) << true;
    QTest::newRow("strings") << QVariant("a") << QVariant("b") << false;
    QTest::newRow("colours") << QVariant(QColor(Qt::red)) << QVariant(QColor(Qt::red)) << true;
    QTest::newRow("equal coordinates") << QVariant::fromValue(Coord2D(1, 2)) << QVariant::fromValue(Coord2D(1, 2))
                                       << true;
    QTest::newRow("other coordinates") << QVariant::fromValue(Coord2D(1, 2)) << QVariant::fromValue(Coord2D(2, 1))
                                       << false;
    QTest::newRow("input refs") << QVariant::fromValue(InputPortRef("a")) << QVariant::fromValue(InputPortRef("a"))
                                << true;
    // The names are equal, but an input reference never equals an output reference.
    QTest::newRow("input and output ref") << QVariant::fromValue(InputPortRef("a"))
                                          << QVariant::fromValue(OutputPortRef("a")) << false;
    QTest::newRow("output refs") << QVariant::fromValue(OutputPortRef("a")) << QVariant::fromValue(OutputPortRef("b"))
                                 << false;
    QTest::newRow("image kinds") << QVariant::fromValue(ImagePath("a.png", ImagePath::XMLFolder))
                                 << QVariant::fromValue(ImagePath("a.png", ImagePath::DefaultFolder)) << false;
    QTest::newRow("images") << QVariant::fromValue(ImagePath("a.png")) << QVariant::fromValue(ImagePath("a.png"))
                            << true;
    // Two identical values of a user type that variantEqual does not compare by content count as
    // different, so a caller cannot read false as proof of a change.
    QTest::newRow("other user type") << QVariant::fromValue(Type("x")) << QVariant::fromValue(Type("x")) << false;
}

void TestValueTypes::variantEqual()
{
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(bool, equal);
    QCOMPARE(CustomTypes::variantEqual(a, b), equal);
    // The result must not depend on the order of the arguments, which matters for the rows of
    // mixed types.
    QCOMPARE(CustomTypes::variantEqual(b, a), equal);
}

void TestValueTypes::fontFromString()
{
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    font.setBold(true);
    font.setItalic(true);
    // Compares the text forms, so each attribute that toString writes, bold and italic included,
    // has to survive the round trip.
    QCOMPARE(CustomTypes::FontFromString(font.toString()).toString(), font.toString());
    // Must come before the call that warns. The case also fails if the expected warning never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QFont::fromString"));
    // Twenty commas make 21 empty fields, which is no font description; the result falls back to a
    // default font.
    QCOMPARE(CustomTypes::FontFromString(QString(20, QChar(','))), QFont());
}

void TestValueTypes::longPathNameKeepsThePath()
{
    QCOMPARE(PathUtils::longPathName(QString()), QString());
    // A path that does not exist comes back untouched, even with a "~1" part of the kind Windows
    // uses in short names.
    QCOMPARE(PathUtils::longPathName("/no/such/PROGRA~1/file"), QString("/no/such/PROGRA~1/file"));
}

void TestValueTypes::resourceLoadsOrStaysNull()
{
    // The folder and the picture in it are deleted when this object goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(dir.filePath("p.png")));

    const ImagePath path("p.png");
    // The path is relative, so it is resolved against the folder passed as the second argument.
    const auto pixmap = Resource<QPixmap>::makeResource(path, QDir(dir.path()));
    QCOMPARE(pixmap.data().size(), QSize(4, 3));
    QCOMPARE(pixmap.path(), path);
    const auto image = Resource<QImage>::makeResource(path, QDir(dir.path()));
    // PNG is lossless, so the pixel can be compared exactly.
    QCOMPARE(image.data().pixel(0, 0), QColor(Qt::blue).rgb());

    // A failed load leaves the data null but keeps the path, so the holder can still tell which
    // image was wanted.
    const auto missing = Resource<QImage>::makeResource(ImagePath("gone.png"), QDir(dir.path()));
    QVERIFY(missing.data().isNull());
    QCOMPARE(missing.path(), ImagePath("gone.png"));

    const Resource<QPixmap> empty;
    QVERIFY(empty.data().isNull());
    QVERIFY(empty.path().isNull());
    // Even an empty resource has a definite kind: the default one, relative to the panel's folder.
    QCOMPARE(empty.path().kind(), ImagePath::XMLFolder);
}

ORV_TEST_MAIN(TestValueTypes)
#include "tst_valuetypes.moc"
