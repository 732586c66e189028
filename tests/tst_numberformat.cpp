/*
 * Checks the number helpers in tolvane::numfmt with Qt's data-driven tests. Each *_data slot
 * builds a table of named rows, and its partner slot runs once per row, fetching the columns and
 * comparing the helper's result with the expected one. The tables cover pattern formatting with
 * '#' and '0' placeholders, the blank-or-minus number text and print form, reading a leading
 * number from text, and rounding to a 16-bit integer, both checked and saturating.
 */
#include "surface/NumberFormat.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace tolvane::numfmt;

class TestNumberFormat : public QObject {
    Q_OBJECT
  private slots:
    void pattern_data();
    void pattern();
    void numberText_data();
    void numberText();
    void printForm_data();
    void printForm();
    void leading_data();
    void leading();
    void int16_data();
    void int16();
    void saturated();
};

void TestNumberFormat::pattern_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // '#' places drop zero digits on both sides of the period, but the period stays, so 1.0 gives
    // "1." and 0.25 gives ".25". '0' places always print a digit, so 5.0 in "#00.0" gives "05.0".
    // Text around the placeholder is copied unchanged.
    QTest::newRow("gamma 1") << 1.0 << "#.#####"
                             << "1.";
    QTest::newRow("gamma 0.5") << 1.15470054 << "#.#####"
                               << "1.1547";
    QTest::newRow("gamma 0.1") << 1.0050378152592 << "#.#####"
                               << "1.00504";
    QTest::newRow("below one") << 0.25 << "#.#####"
                               << ".25";
    QTest::newRow("zero") << 0.0 << "#.#####"
                          << ".";
    // Rounding 0.9999999 to the five '#' places carries into the integer part, so the result is
    // "1." rather than ".99999" or "1.00000".
    QTest::newRow("rounding carries") << 0.9999999 << "#.#####"
                                      << "1.";
    QTest::newRow("many integer digits") << 123456.5 << "#.#####"
                                         << "123456.5";
    QTest::newRow("negative") << -2.5 << "#.#####"
                              << "-2.5";
    // The value rounds to zero at five places and the minus sign is dropped with it, giving "."
    // and not "-.".
    QTest::newRow("negative rounds to zero") << -0.000001 << "#.#####"
                                             << ".";
    QTest::newRow("label pattern") << -90.0 << "(x0 y0)=(#00.0"
                                   << "(x0 y0)=(-90.0";
    QTest::newRow("label pattern pads") << 5.0 << "(x0 y0)=(#00.0"
                                        << "(x0 y0)=(05.0";
    QTest::newRow("suffix pattern") << 0.0 << ", #00.0)"
                                    << ", 00.0)";
    // The integer part grows past its two places instead of being cut, and the fraction is rounded
    // to one place, so 1234.56 gives "1234.6".
    QTest::newRow("digits beyond places") << 1234.56 << "#00.0"
                                          << "1234.6";
    QTest::newRow("zero places keep zeros") << 1.5 << "0.000"
                                            << "1.500";
    QTest::newRow("no placeholder") << 3.0 << "abc"
                                    << "abc";
}

void TestNumberFormat::pattern() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatPattern(value, pattern), expected);
}

void TestNumberFormat::numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Per the rows, positive values and zero lead with a blank where negatives lead with '-'. A
    // zero before the period is dropped (0.05 gives " .05"). At most 15 significant digits are
    // kept (1/3 gives fifteen 3s). Very small or large values switch to an E form with a signed
    // two-digit exponent.
    QTest::newRow("250") << 250.0 << " 250";
    QTest::newRow("0.05") << 0.05 << " .05";
    QTest::newRow("12") << 12.0 << " 12";
    QTest::newRow("0.5") << 0.5 << " .5";
    QTest::newRow("negative below one") << -0.5 << "-.5";
    QTest::newRow("negative") << -90.0 << "-90";
    QTest::newRow("zero") << 0.0 << " 0";
    // Negative zero prints like zero, with no minus sign.
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("15 digits") << 1.0 / 3.0 << " .333333333333333";
    QTest::newRow("spin omega2") << 1 / 6.283184 << " .159154976203148";
    QTest::newRow("small") << 0.00001 << " 1E-05";
    QTest::newRow("large") << 1e20 << " 1E+20";
}

void TestNumberFormat::numberText() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(tolvane::numfmt::numberText(value), expected);
}

void TestNumberFormat::printForm_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Unlike numberText, print form keeps the zero before the period and adds a trailing blank.
    // 0.1 + 0.2 is not exactly 0.3 in doubles, yet it must still print as " 0.3 ".
    QTest::newRow("3") << 3.0 << " 3 ";
    QTest::newRow("-0.25") << -0.25 << "-0.25 ";
    QTest::newRow("0.1") << 0.1 << " 0.1 ";
    QTest::newRow("0") << 0.0 << " 0 ";
    QTest::newRow("2.5") << 2.5 << " 2.5 ";
    QTest::newRow("12.685 accumulated") << 0.1 + 0.2 << " 0.3 ";
}

void TestNumberFormat::printForm() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(tolvane::numfmt::printForm(value), expected);
}

void TestNumberFormat::leading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("begins");
    // Rows give the value leadingNumber reads and whether beginsWithNumber accepts the text.
    // Leading blanks, a sign, a leading period and an E or e exponent are accepted. "7E" reads 7.
    // Reading stops at the first character that cannot continue the number, so "1,5" reads 1. Text
    // with no digits reads 0 and is not a number.
    QTest::newRow("plain") << "250" << 250.0 << true;
    QTest::newRow("number text") << " .05" << 0.05 << true;
    QTest::newRow("leading period") << ".05" << 0.05 << true;
    QTest::newRow("exponent") << "5E-02" << 0.05 << true;
    QTest::newRow("lower exponent") << "5e2" << 500.0 << true;
    QTest::newRow("exponent without digits") << "7E" << 7.0 << true;
    QTest::newRow("negative") << "-0.5" << -0.5 << true;
    QTest::newRow("plus") << "+3" << 3.0 << true;
    QTest::newRow("trailing text") << "2.5abc" << 2.5 << true;
    QTest::newRow("letters") << "abc" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("only blanks") << "   " << 0.0 << false;
    QTest::newRow("lone period") << "." << 0.0 << false;
    QTest::newRow("lone sign") << "-" << 0.0 << false;
    QTest::newRow("comma is no decimal point") << "1,5" << 1.0 << true;
    // Out-of-range results still count as numbers: too small reads 0, too large reads plus or
    // minus infinity.
    QTest::newRow("underflow") << "1e-999" << 0.0 << true;
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("overflow") << "1e400" << inf << true;
    QTest::newRow("overflow below one") << "0.1e400" << inf << true;
    QTest::newRow("overflow without integer digit") << ".5e400" << inf << true;
    QTest::newRow("negative overflow below one") << "-0.1e400" << -inf << true;
    // 400 nines times 1e-10 is still past the largest double, so it reads as infinity. A 1
    // followed by 320 zeros with e-300 must come back as exactly 1e20, so the exponent has to be
    // applied to the whole mantissa.
    QTest::newRow("long integer, negative exponent")
        << QString(400, QLatin1Char('9')) + QStringLiteral("e-10") << inf << true;
    QTest::newRow("long integer, exponent brings it back")
        << QStringLiteral("1") + QString(320, QLatin1Char('0')) + QStringLiteral("e-300") << 1e20
        << true;
    QTest::newRow("underflow with integer digits") << "12e-400" << 0.0 << true;
    QTest::newRow("underflow after leading zeros") << "0.0001e-330" << 0.0 << true;
    // An exponent with 50 digits must give infinity, not a wrapped exponent. A zero mantissa stays
    // 0 whatever its exponent.
    QTest::newRow("huge exponent digits")
        << QStringLiteral("1e") + QString(50, QLatin1Char('9')) << inf << true;
    QTest::newRow("zero with huge exponent") << "0.000e999" << 0.0 << true;
}

void TestNumberFormat::leading() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(bool, begins);
    QCOMPARE(leadingNumber(text), expected);
    QCOMPARE(beginsWithNumber(text), begins);
}

void TestNumberFormat::int16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected"); // -99999: cannot be stored
    // toInt16 rounds half to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. 32767.5 rounds to the
    // even 32768, which is out of range, so it has no value. The same holds for infinity and NaN.
    QTest::newRow("2.5 to even") << 2.5 << 2;
    QTest::newRow("3.5 to even") << 3.5 << 4;
    QTest::newRow("-2.5 to even") << -2.5 << -2;
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("12.5663 wavelen") << 12.566368 << 13;
    QTest::newRow("max") << 32767.0 << 32767;
    QTest::newRow("min") << -32768.0 << -32768;
    QTest::newRow("max+0.5 rounds out") << 32767.5 << -99999;
    QTest::newRow("too large") << 40000.0 << -99999;
    QTest::newRow("too small") << -32769.0 << -99999;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << -99999;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << -99999;
}

void TestNumberFormat::int16() {
    QFETCH(double, value);
    QFETCH(int, expected);
    const auto r = toInt16(value);
    // The -99999 marker means the optional must be empty. Only the other rows dereference it.
    if (expected == -99999)
        QVERIFY(!r.has_value());
    else
        QCOMPARE(int(*r), expected);
}

void TestNumberFormat::saturated() {
    // Out-of-range values and infinity clamp to the int16 limits and NaN gives 0. 10.4719733
    // rounds down to 10.
    QCOMPARE(toInt16Saturated(1e9), int16_t(32767));
    QCOMPARE(toInt16Saturated(-1e9), int16_t(-32768));
    QCOMPARE(toInt16Saturated(std::numeric_limits<double>::infinity()), int16_t(32767));
    QCOMPARE(toInt16Saturated(std::nan("")), int16_t(0));
    QCOMPARE(toInt16Saturated(10.4719733), int16_t(10));
}

// The tests need no application object, so none is created.
QTEST_APPLESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
