// TNumEdit: reading the number out of its text, the text it writes, what it
// paints when it has no focus, the typed-key rules, and the range check that
// keeps the focus.
#include "shell/NumEdit.h"

#include "platform/ui/form.h"
#include "platform/ui/testing/form_driver.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zanto::shell {
namespace {

using testing::FormDriver;

// A shown form with the numeric edit and a plain edit to move the focus to.
class NumEditForm : public ::testing::Test {
protected:
    // Beeps are counted through a replaced beep function, and the previous one is kept for
    // TearDown. The focus starts on the other edit so that focusing the numeric edit is an entry.
    void SetUp() override {
        previousBeep = SetBeepFunction([this] { ++beeps; });
        form = new TForm(nullptr);
        auto* layout = new QHBoxLayout(form);
        num = new TNumEdit(form);
        num->SetName("NumEdit1");
        other = new TEdit(form);
        other->SetName("E_Outro");
        layout->addWidget(num);
        layout->addWidget(other);
        form->resize(320, 40);
        form->Show();
        form->SetActiveControl(other); // the focus starts elsewhere
    }
    // The beep lambda captures this, so the previous function is restored after the form is freed
    // and no later beep reaches a destroyed fixture.
    void TearDown() override {
        form->Free();
        SetBeepFunction(previousBeep);
    }

    TForm* form = nullptr;
    TNumEdit* num = nullptr;
    TEdit* other = nullptr;
    int beeps = 0;
    BeepFunction previousBeep;
};

struct ReadCase {
    const char* name;
    const char* text;
    double value;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class NumEditRead : public NumEditForm, public ::testing::WithParamInterface<ReadCase> {};

// The table's reading rule keeps the digits, takes the first comma as the decimal point and drops
// later commas and the points. A minus counts only at the start. For example "12,3,4" reads 12.34,
// "12-3" reads 123 and "R$ 7,25" reads 7.25. A bare "-", an empty text and a text equal to the
// control's name read 0.
TEST_P(NumEditRead, TakesTheDigitsAndTheFirstSeparator) {
    num->SetText(GetParam().text);
    EXPECT_DOUBLE_EQ(num->Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumEditRead,
    ::testing::Values(ReadCase{"fixed", "1234,56", 1234.56}, ReadCase{"with_thousands", "1.234,56", 1234.56},
                      ReadCase{"negative", "-12,5", -12.5}, ReadCase{"only_a_minus", "-", 0},
                      ReadCase{"minus_inside_is_ignored", "12-3", 123},
                      ReadCase{"second_separator_ignored", "12,3,4", 12.34},
                      ReadCase{"leading_separator", ",5", 0.5}, ReadCase{"letters_ignored", "R$ 7,25", 7.25},
                      ReadCase{"empty", "", 0}, ReadCase{"the_control_name", "NumEdit1", 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Text is fixed notation with a comma and Decimals digits. PaintedText adds thousands points only
// without focus and while ShowSeparator is on. SetDecimals rewrites from the rounded value:
// 1234.56 at 0 decimals gives "1235", and back at 3 decimals it gives "1235,000", so the .56 does
// not return.
TEST_F(NumEditForm, WritesFixedNotationAndPaintsSeparatorsOnlyWithoutFocus) {
    num->SetValue(1234.56);
    EXPECT_EQ(num->Text(), "1234,56");
    EXPECT_EQ(num->PaintedText(), "1.234,56");
    const QImage withSeparator = num->grab().toImage();
    num->SetShowSeparator(false);
    EXPECT_EQ(num->PaintedText(), "1234,56");
    EXPECT_NE(num->grab().toImage(), withSeparator) << "the painting follows ShowSeparator";
    num->SetDecimals(0);
    EXPECT_EQ(num->Text(), "1235");
    num->SetDecimals(3);
    EXPECT_EQ(num->Text(), "1235,000");
}

// Entering rereads "1.234,5" as 1234.5 and rewrites it with the default two decimals as "1234,50",
// all of it selected.
TEST_F(NumEditForm, EnteringRewritesTheTextAndSelectsIt) {
    num->SetText("1.234,5");
    FormDriver d(*form);
    ASSERT_TRUE(d.Focus("NumEdit1"));
    EXPECT_EQ(num->Text(), "1234,50");
    EXPECT_EQ(num->selectedText().toStdString(), "1234,50");
}

// A click at x=5 would normally just place the caret. The expectation is that a click which brings
// the focus selects the whole text anyway.
TEST_F(NumEditForm, AMouseClickThatGivesTheFocusSelectsAll) {
    num->SetValue(42);
    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(num, Qt::LeftButton, Qt::NoModifier, QPoint(5, num->height() / 2));
    EXPECT_TRUE(num->hasFocus());
    EXPECT_EQ(num->selectedText().toStdString(), "42,00");
}

// The edge case as a user meets it: the value 1234.56 shown with a
// thousands separator, then made negative and refused a third decimal.
TEST_F(NumEditForm, NegatesWithMinusAndRefusesAThirdDecimalAtTheEnd) {
    // With the caret at the end, '-' negates the whole value rather than inserting a character.
    // The '7' would be a third decimal at the end, so it is refused with exactly one beep.
    num->SetValue(1234.56);
    EXPECT_EQ(num->PaintedText(), "1.234,56");
    FormDriver d(*form);
    ASSERT_TRUE(d.Focus("NumEdit1"));
    d.Key(VK_END);
    QTest::keyClick(num, '-');
    EXPECT_EQ(num->Text(), "-1234,56");
    EXPECT_DOUBLE_EQ(num->Value(), -1234.56);
    QTest::keyClick(num, '7');
    EXPECT_EQ(num->Text(), "-1234,56");
    EXPECT_EQ(beeps, 1);
}

// caret is used only when selLength is 0, and a negative caretAfter skips the caret check. beeps
// is the expected beep count for the single key.
struct KeyCase {
    const char* name;
    const char* text;
    int caret;
    int selStart, selLength; // selLength 0: none
    int decimals;
    QChar key;
    const char* result;
    int caretAfter;
    int beeps;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class NumEditKeys : public NumEditForm, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NumEditKeys, FilterTheTypedKey) {
    const KeyCase& c = GetParam();
    // Decimals are set and the focus given before the case's text is put in, so the rewrite done
    // on entering cannot reformat that text.
    num->SetDecimals(c.decimals);
    num->setFocus(Qt::OtherFocusReason);
    num->SetText(c.text);
    if (c.selLength)
        num->setSelection(c.selStart, c.selLength);
    else
        num->setCursorPosition(c.caret);
    // QChar(8) marks a backspace, sent as the key rather than as a character.
    if (c.key == QChar(8))
        QTest::keyClick(num, Qt::Key_Backspace);
    else
        QTest::keyClick(num, c.key.toLatin1());
    EXPECT_EQ(num->Text(), c.result);
    if (c.caretAfter >= 0) {
        EXPECT_EQ(num->cursorPosition(), c.caretAfter);
    }
    EXPECT_EQ(beeps, c.beeps);
}

const QChar kBack(8);

// Worked rows: "12345" with the caret at 2 and ',' gives "12,34", because the comma goes in at the
// caret and the tail is cut to two decimals. "1,23" with the caret at 2 and '9' gives "1,92", the
// last decimal dropping out. A minus in "12,50" at caret 1 gives "-12,50" with the caret moved to
// 2, so it stays before the same digit.
INSTANTIATE_TEST_SUITE_P(
    Rules, NumEditKeys,
    ::testing::Values(
        KeyCase{"digit_typed", "12", 2, 0, 0, 2, '3', "123", 3, 0},
        KeyCase{"letter_refused_with_a_beep", "12", 2, 0, 0, 2, 'a', "12", 2, 1},
        KeyCase{"space_refused_with_a_beep", "12", 2, 0, 0, 2, ' ', "12", 2, 1},
        KeyCase{"point_becomes_the_comma", "12", 2, 0, 0, 2, '.', "12,", 3, 0},
        KeyCase{"separator_cuts_the_tail_to_the_decimals", "12345", 2, 0, 0, 2, ',', "12,34", 3, 0},
        KeyCase{"second_separator_jumps_behind_the_first", "12,50", 1, 0, 0, 2, ',', "12,50", 3, 0},
        KeyCase{"separator_over_the_whole_text", "12,50", 0, 0, 5, 2, ',', ",", 1, 0},
        KeyCase{"separator_refused_without_decimals", "12", 2, 0, 0, 0, ',', "12", 2, 0},
        KeyCase{"minus_negates_keeping_the_caret", "12,50", 1, 0, 0, 2, '-', "-12,50", 2, 0},
        KeyCase{"minus_again_turns_positive", "-12,50", 3, 0, 0, 2, '-', "12,50", 2, 0},
        KeyCase{"minus_at_zero_does_nothing", "0,00", 4, 0, 0, 2, '-', "0,00", 4, 0},
        KeyCase{"minus_over_the_whole_text_replaces_it", "12,50", 0, 0, 5, 2, '-', "-", 1, 0},
        KeyCase{"nothing_before_the_minus_of_a_negative", "-12", 0, 0, 0, 2, '5', "-12", 0, 0},
        KeyCase{"minus_before_the_minus_of_a_negative", "-12", 0, 0, 0, 2, '-', "12", 0, 0},
        KeyCase{"full_decimals_refuse_at_the_end", "1,23", 4, 0, 0, 2, '4', "1,23", 4, 1},
        KeyCase{"full_decimals_drop_the_last_in_the_middle", "1,23", 2, 0, 0, 2, '9', "1,92", 3, 0},
        KeyCase{"full_decimals_with_a_selection_replace_it", "1,23", 0, 2, 1, 2, '9', "1,93", 3, 0},
        KeyCase{"backspace_at_the_end_of_full_decimals", "1,23", 4, 0, 0, 2, kBack, "1,2", 3, 0},
        KeyCase{"backspace_inside_full_decimals_removes_one", "1,23", 3, 0, 0, 2, kBack, "1,3", 2, 0},
        KeyCase{"digits_before_the_separator_are_free", "1,23", 1, 0, 0, 2, '4', "14,23", 2, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// With the range 1..10 and the value 12, leaving is refused with a beep, the focus stays and the
// text is reselected. A mouse focus change is refused the same way. Typing "7" replaces the
// selected text, and then leaving is allowed without another beep.
TEST_F(NumEditForm, OutOfRangeBeepsAndKeepsTheFocus) {
    num->MinValue = 1;
    num->MaxValue = 10;
    num->SetValue(12);
    FormDriver d(*form);
    ASSERT_TRUE(d.Focus("NumEdit1"));
    EXPECT_FALSE(d.Focus("E_Outro"));
    EXPECT_EQ(form->ActiveControl(), num);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(num->selectedText().toStdString(), "12,00");

    // A click elsewhere is refused the same way.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(num->hasFocus());
    EXPECT_EQ(form->ActiveControl(), num);
    EXPECT_EQ(beeps, 2);

    d.Type("NumEdit1", "7");
    EXPECT_TRUE(d.Focus("E_Outro"));
    EXPECT_EQ(beeps, 2);
}

// With OnOutOfRange set, it is called instead of the beep, and OnExit does not run for the refused
// exit.
TEST_F(NumEditForm, OutOfRangeRunsTheHandlerInsteadOfTheBeep) {
    num->MinValue = 1;
    num->MaxValue = 10;
    num->SetValue(0);
    int calls = 0;
    int exits = 0;
    num->OnOutOfRange = [&](TObject* sender) {
        EXPECT_EQ(sender, num);
        ++calls;
    };
    num->OnExit = [&](TObject*) { ++exits; };
    FormDriver d(*form);
    ASSERT_TRUE(d.Focus("NumEdit1"));
    EXPECT_FALSE(d.Focus("E_Outro"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(exits, 0) << "a refused exit is no exit";
    EXPECT_EQ(beeps, 0);
}

// Both MinValue and MaxValue are left at zero, which means no range check, so even -1e9 may be
// left without a beep.
TEST_F(NumEditForm, NoRangeWhenBothLimitsAreZero) {
    num->SetValue(-1e9);
    FormDriver d(*form);
    ASSERT_TRUE(d.Focus("NumEdit1"));
    EXPECT_TRUE(d.Focus("E_Outro"));
    EXPECT_EQ(beeps, 0);
}

// The default is right-justified. SetAlignment changes both the edit's Qt alignment and what is
// painted.
TEST_F(NumEditForm, AlignmentIsTheEditsAndThePaintings) {
    EXPECT_EQ(num->Alignment(), taRightJustify);
    num->SetValue(5);
    const QImage right = num->grab().toImage();
    num->SetAlignment(taCenter);
    EXPECT_TRUE(num->alignment() & Qt::AlignHCenter);
    EXPECT_NE(num->grab().toImage(), right);
}

} // namespace
} // namespace zanto::shell
