// What the user is told about each outcome of a device exchange: texts, lines, caption, both languages.
#include <gtest/gtest.h>

#include "commands/outcome_messages.h"
#include "core/texts.h"

namespace alt::testing {
namespace {

using commands::Exchange;
using link::OutcomeKind;
using link::Phase;

// Builds an outcome that failed while connecting. The phase decides the text: a Timeout made here
// gives the port error for a download, while the same kind from Outcome::Of gives CommError.
link::Outcome Connect(OutcomeKind kind, bool accessDenied = false) {
    return {kind, {Phase::Connect, accessDenied, "hello"}};
}

// The connection's failure reads the same whatever the exchange was to be: nothing listed says what
// to check, an adapter that would not open or answer is the port error, with the rights when refused.
TEST(OutcomeMessages, ConnectionFailuresAreTheSameForEveryExchange) {
    for (const Language language : kLanguages) {
        for (const Exchange exchange :
             {Exchange::Download, Exchange::SettingsRead, Exchange::Reset, Exchange::SetupDefault}) {
            // The optional is dereferenced at once, since a failed connection must always give a
            // notice, whatever the exchange.
            const Notice none = *commands::OutcomeNotice(exchange, Connect(OutcomeKind::NoAdapter));
#ifdef _WIN32
            // Windows: the driver, and no word of udev.
            const std::string expected = std::string(text::NoAdapterFound.Pick(language)) + "\n" +
                                         text::NoAdapterDriverFix.Pick(language);
            EXPECT_EQ(none.Text(language), expected);
            EXPECT_EQ(expected.find("udev"), std::string::npos);
            EXPECT_NE(expected.find("FTDI"), std::string::npos);
#else
            // The test program runs from the build tree: the rule is the source tree's.
            const std::string expected = std::string(text::NoAdapterFound.Pick(language)) + "\n" +
                                         text::NoAdapterFix.Pick(language) + "\n" +
                                         text::NoAdapterRuleToInstall.Pick(language) + ALTIMETR_SOURCE_DIR +
                                         "/packaging/70-altimetr-ft201x.rules";
            // The path follows the rule text directly, without a line break or a space, so that
            // text has to end with its own separator.
            EXPECT_EQ(none.Text(language), expected);
            // These look for the words themselves, in each language. The comparison above takes
            // its expectation from the same texts and would not notice if an edit dropped the
            // group or the file from them.
            EXPECT_NE(expected.find("plugdev"), std::string::npos);
            EXPECT_NE(expected.find("packaging/70-altimetr-ft201x.rules"), std::string::npos);
#endif
            EXPECT_EQ(none.Caption(language), text::CaptionProblem.Pick(language));
            EXPECT_EQ(none.buttons, Buttons::Ok);

            // Without refused rights the three kinds read alike: the user gets one port error, and
            // the difference stays in the outcome.
            for (const OutcomeKind kind : {OutcomeKind::Io, OutcomeKind::Timeout, OutcomeKind::Protocol}) {
                const Notice port = *commands::OutcomeNotice(exchange, Connect(kind));
                EXPECT_EQ(port.Text(language), text::PortError.Pick(language));
                EXPECT_EQ(port.Caption(language), text::CaptionProblem.Pick(language));
            }
            // The same Io as above with the flag set: the port error stays the first line, and the
            // advice is added below it.
            const Notice denied = *commands::OutcomeNotice(exchange, Connect(OutcomeKind::Io, true));
#ifdef _WIN32
            EXPECT_EQ(denied.Text(language),
                      std::string(text::PortError.Pick(language)) + "\n" + text::PortInUse.Pick(language));
#else
            EXPECT_EQ(denied.Text(language), std::string(text::PortError.Pick(language)) + "\n" +
                                                 text::NoAccessRights.Pick(language) + "\n" +
                                                 text::NoAccessRightsFix.Pick(language));
            EXPECT_NE(denied.Text(Language::English).find("udevadm"), std::string::npos);
#endif
        }
    }
}

// The failures here come after the connection was made, so each exchange answers with its own
// text. A settings read still gives the port error, a download tells an incomplete transfer from a
// communication error, and a reset is the one row where success is told, under a caption of its
// own.
TEST(OutcomeMessages, EachExchangeSaysItsOwnFailure) {
    const struct {
        Exchange exchange;
        OutcomeKind kind;
        // Points at the shared text pair, so that one row covers both languages: the loop below
        // picks from it for each.
        const TextPair* text;
        const TextPair* caption;
    } cases[] = {
        {Exchange::Download, OutcomeKind::Protocol, &text::CommError, &text::CaptionProblem},
        {Exchange::Download, OutcomeKind::Timeout, &text::CommError, &text::CaptionProblem},
        {Exchange::Download, OutcomeKind::Io, &text::CommError, &text::CaptionProblem},
        {Exchange::Download, OutcomeKind::Incomplete, &text::IncompleteTransfer, &text::CaptionProblem},
        {Exchange::SettingsRead, OutcomeKind::Protocol, &text::PortError, &text::CaptionProblem},
        {Exchange::SettingsRead, OutcomeKind::Timeout, &text::PortError, &text::CaptionProblem},
        {Exchange::Reset, OutcomeKind::Protocol, &text::ResetError, &text::CaptionProblem},
        {Exchange::Reset, OutcomeKind::Ok, &text::ResetOk, &text::CaptionResetDone},
        {Exchange::SetupDefault, OutcomeKind::Timeout, &text::SetupFailed, &text::CaptionSetup},
    };
    for (const auto& c : cases) {
        const std::optional<Notice> notice = commands::OutcomeNotice(c.exchange, link::Outcome::Of(c.kind));
        // Stops the test here if there is no notice, because the lines below dereference it.
        ASSERT_TRUE(notice.has_value());
        for (const Language language : kLanguages) {
            EXPECT_EQ(notice->Text(language), c.text->Pick(language));
            EXPECT_EQ(notice->Caption(language), c.caption->Pick(language));
        }
    }
}

// A cancel is never told; a success only where the user expects to hear it.
TEST(OutcomeMessages, QuietOutcomes) {
    // All four exchanges are listed, reset included: it tells its success, but not a cancel.
    for (const Exchange exchange :
         {Exchange::Download, Exchange::SettingsRead, Exchange::Reset, Exchange::SetupDefault})
        EXPECT_FALSE(
            commands::OutcomeNotice(exchange, link::Outcome::Of(OutcomeKind::Cancelled)).has_value());
    // Reset is left out because its success does have a notice, the ResetOk row above. An exchange
    // that starts to announce success has to move from this list to that table.
    for (const Exchange exchange : {Exchange::Download, Exchange::SettingsRead, Exchange::SetupDefault})
        EXPECT_FALSE(commands::OutcomeNotice(exchange, link::Outcome::Success()).has_value());
}

} // namespace
} // namespace alt::testing
