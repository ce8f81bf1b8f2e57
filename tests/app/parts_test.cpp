// The shell's pieces that need no window: how captions wrap, how a converted figure's text is
// made readable, which drawing stands for which figure, and how figure files are found, converted,
// kept and refused.
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include "app/figures/figure_library.h"
#include "app/figures/svg_text.h"
#include "app/shell/caption_wrap.h"
#include "tests/app/wmf_fixture.h"

using namespace orvandel::app;

namespace {

// Every character one unit wide: widths are counts of characters.
double CharacterCount(const QString& text) {
  return static_cast<double>(text.size());
}

QString Blanks(int count) {
  return QString(count, u' ');
}

}  // namespace

class PartsTest : public QObject {
  Q_OBJECT

 private slots:
  void wrapCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("words break at the edge")
        << "uno dos tres" << 8 << QStringList{"uno dos", "tres"};
    QTest::newRow("a short run inside the line stays") << "a  b" << 10 << QStringList{"a  b"};
    QTest::newRow("a run that reaches the edge pushes the next word down")
        << "abc     def" << 6 << QStringList{"abc", "def"};
    QTest::newRow("a long run always starts a new line")
        << "a" + Blanks(longBlankRun) + "b" << 100 << QStringList{"a", "b"};
    QTest::newRow("leading blanks indent") << "    Caudal" << 20 << QStringList{"    Caudal"};
    QTest::newRow("a row label too wide for one line")
        << "    Caudal                Q" << 12 << QStringList{"    Caudal", "Q"};
    QTest::newRow("a word wider than the line is cut")
        << "abcdefghij" << 4 << QStringList{"abcd", "efgh", "ij"};
    QTest::newRow("line feeds break") << "a\r\nb\nc" << 10 << QStringList{"a", "b", "c"};
    QTest::newRow("empty caption") << "" << 10 << QStringList{};
    QTest::newRow("a caption exactly as wide as its label is one line")
        << "abc def" << 7 << QStringList{"abc def"};
    QTest::newRow("blanks at the end of a fitting caption do not show")
        << "Caudal   " << 20 << QStringList{"Caudal"};
    QTest::newRow("a caption of blanks is one empty line") << "   " << 10 << QStringList{""};
    QTest::newRow("an instruction text puts each piece at the left")
        << "Entre los datos del CANAL PRINCIPAL y la ZONA INUNDABLE y oprima:" + Blanks(130) +
               "Yn? para calcular Ynormal" + Blanks(41) + "Q? para calcular el Caudal"
        << 40
        << QStringList{"Entre los datos del CANAL PRINCIPAL y la",
                       "ZONA INUNDABLE y oprima:", "Yn? para calcular Ynormal",
                       "Q? para calcular el Caudal"};
  }

  void wrapCaption() {
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    QCOMPARE(WrapCaption(caption, width, CharacterCount), lines);
  }

  // A label measures a caption that fits once, whole; one that overflows piece by piece.
  void aCaptionThatFitsIsMeasuredOnce() {
    int measured = 0;
    const auto counting = [&measured](const QString& text) {
      ++measured;
      return CharacterCount(text);
    };
    QCOMPARE(WrapCaption(QStringLiteral("Profundidad normal"), 40, counting),
             QStringList{QStringLiteral("Profundidad normal")});
    QCOMPARE(measured, 1);
    measured = 0;
    QCOMPARE(WrapCaption(QStringLiteral("Profundidad normal"), 12, counting),
             (QStringList{QStringLiteral("Profundidad"), QStringLiteral("normal")}));
    QVERIFY(measured > 1);
  }

  void svgTextBecomesUtf8_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin-1 letters") << QByteArray("<svg><text>Sin l\xedmite</text></svg>")
                                     << QStringLiteral("<svg><text>Sin límite</text></svg>");
    QTest::newRow("Windows-1252 extras") << QByteArray(
                                                "<svg><text>\x80 \x93"
                                                "a\x94</text></svg>")
                                         << QStringLiteral("<svg><text>€ “a”</text></svg>");
    QTest::newRow("a declared 8-bit encoding is made UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><svg>Secci\xf3n</svg>")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg>Sección</svg>");
    QTest::newRow("UTF-8 is left alone")
        << QStringLiteral("<svg>Sección</svg>").toUtf8() << QStringLiteral("<svg>Sección</svg>");
  }

  void svgTextBecomesUtf8() {
    QFETCH(QByteArray, svg);
    QFETCH(QString, text);
    QCOMPARE(QString::fromUtf8(SvgAsUtf8(svg)), text);
  }

  void linksToOutsideFilesAreEmptied_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("a file") << QByteArray("<image xlink:href=\"/tmp/a.png\"/>")
                            << QByteArray("<image xlink:href=\"\"/>");
    QTest::newRow("single quotes, blanks, a file URL")
        << QByteArray("<image xlink:href = 'file:///dev/tty' x=\"1\"/>")
        << QByteArray("<image xlink:href = '' x=\"1\"/>");
    QTest::newRow("a character reference does not hide a path")
        << QByteArray("<image xlink:href=\"&#x2F;dev/stdin\"/>")
        << QByteArray("<image xlink:href=\"\"/>");
    QTest::newRow("inline pictures and places in the document stay")
        << QByteArray("<image xlink:href=\"data:image/png;base64,iVBO\"/><use href=\"#a\"/>")
        << QByteArray("<image xlink:href=\"data:image/png;base64,iVBO\"/><use href=\"#a\"/>");
    QTest::newRow("several, text between kept")
        << QByteArray("<a href=\"x\">Sección</a><b href=\"#y\"/><c xlink:href=\"z\"/>")
        << QByteArray("<a href=\"\">Sección</a><b href=\"#y\"/><c xlink:href=\"\"/>");
  }

  void linksToOutsideFilesAreEmptied() {
    QFETCH(QByteArray, svg);
    QFETCH(QByteArray, kept);
    QCOMPARE(WithoutOutsideReferences(svg), kept);
  }

  // The converter copies a metafile's text unescaped: markup smuggled in that way draws no file
  // of the user's, and the rest of the figure is still shown.
  void markupInAFigureTextReadsNoOtherFile() {
    QTemporaryDir data;
    const QString red = data.filePath("red.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(red));
    const QByteArray smuggled =
        "</text><image x=\"0\" y=\"0\" width=\"512\" height=\"512\" "
        "xlink:href=\"" +
        red.toUtf8() + "\"/><text>x";
    QVERIFY(testing::WriteFile(data.filePath("Ctrape1.wmf"), testing::MetafileWithText(smuggled)));
    FigureLibrary library(data.path().toStdString());
    const FigureSource shown = library.Find("Ctrape1.wmf");
    QVERIFY(shown.drawing != nullptr);
    QImage drawn(64, 64, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    shown.drawing->render(&painter);
    painter.end();
    QCOMPARE(drawn.pixelColor(32, 32), QColor(Qt::white));
  }

  void figureNamesChooseTheirDrawing_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("illustration");
    auto row = [](const char* name, const char* figure, Illustration illustration) {
      QTest::newRow(name) << QString::fromUtf8(figure) << static_cast<int>(illustration);
    };
    row("bare name", "Ctrape1.wmf", Illustration::Trapezoid);
    row("flood-plain shape", "Ctrian.wmf", Illustration::TriangleFloodPlain);
    row("letter case", "CIRCULO2.WMF", Illustration::PipeHalf);
    row("fixed folder", "C:\\programas\\figuras\\Cauces.wmf", Illustration::CompositeSection);
    row("natural section, not the composite", "C:\\Quenvaro\\Cauces1.wmf",
        Illustration::NaturalSection);
    row("no flood plain", "C:\\programas\\figuras\\Cauces2.wmf",
        Illustration::CompositeNoFloodPlain);
    row("profile", "C:\\Quenvaro\\Perfiles.wmf", Illustration::LongitudinalProfile);
    row("emblem", "SUMMER.wmf", Illustration::Emblem);
    row("unknown", "otra.wmf", Illustration::None);
  }

  void figureNamesChooseTheirDrawing() {
    QFETCH(QString, figure);
    QFETCH(int, illustration);
    QCOMPARE(static_cast<int>(IllustrationFor(figure.toStdString())), illustration);
  }

  // A metafile in the data folder, matched in another letter case, is converted once and its
  // accented text survives; a missing one gives the drawing.
  void figureFileIsConvertedAndKept() {
    QTemporaryDir data;
    QVERIFY(QDir(data.path()).mkpath("Figuras"));
    QVERIFY(testing::WriteFile(data.filePath("Figuras/CTRAPE1.WMF"),
                               testing::MetafileWithText("Secci\xf3n")));
    FigureLibrary library(data.path().toStdString());

    FigureSource shown = library.Find("C:\\figuras\\Ctrape1.wmf");
    QVERIFY(shown.drawing != nullptr);
    QVERIFY(shown.drawing->isValid());
    QCOMPARE(library.Conversions(), 1);
    library.Find("C:\\figuras\\Ctrape1.wmf");
    QCOMPARE(library.Conversions(), 1);

    const QByteArray svg =
        ConvertMetafile((data.path() + "/Figuras/CTRAPE1.WMF").toStdString(), ConverterOptions{});
    QVERIFY(QString::fromUtf8(svg).contains(QStringLiteral("Sección")));

    FigureSource missing = library.Find("Crectg1.wmf");
    QVERIFY(missing.drawing == nullptr);
    QCOMPARE(missing.illustration, Illustration::Rectangle);
  }

  // Files that are not figures, and a converter that hangs, give the drawing in bounded time.
  void brokenFiguresGiveTheDrawing() {
    QTemporaryDir data;
    QVERIFY(testing::WriteFile(data.filePath("Ctrape1.wmf"), QByteArray(4000, '\x7f')));
    QVERIFY(testing::WriteFile(data.filePath("Ctrian1.wmf"), {}));
    QVERIFY(QDir(data.path()).mkpath("Crectg1.wmf"));
    QVERIFY(QFile::link("/dev/zero", data.filePath("circulo.wmf")));
    FigureLibrary library(data.path().toStdString());
    for (const char* name : {"Ctrape1.wmf", "Ctrian1.wmf", "Crectg1.wmf", "circulo.wmf"}) {
      const FigureSource source = library.Find(name);
      QVERIFY2(source.drawing == nullptr, name);
      QVERIFY2(source.illustration != Illustration::None, name);
    }

    const QString hanging = data.filePath("hanging-converter");
    QVERIFY(testing::WriteFile(hanging, "#!/bin/sh\nexec sleep 30\n"));
    QVERIFY(QFile::setPermissions(hanging, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(testing::WriteFile(data.filePath("Cauces.wmf"), testing::MetafileWithText("x")));
    ConverterOptions slow;
    slow.program = hanging;
    slow.timeout_ms = 300;
    FigureLibrary patient(data.path().toStdString(), slow);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(patient.Find("Cauces.wmf").drawing == nullptr);
    QVERIFY(clock.elapsed() < 5000);

    ConverterOptions absent;
    absent.program = data.filePath("no-such-converter");
    FigureLibrary without(data.path().toStdString(), absent);
    QCOMPARE(without.Find("Cauces.wmf").illustration, Illustration::CompositeSection);
  }
};

QTEST_MAIN(PartsTest)
#include "parts_test.moc"
