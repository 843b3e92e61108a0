// Links the game hands to the desktop, and log lines that quote outside text.
#include <gtest/gtest.h>

#include "platform/engine/game.h"

using namespace gb;

TEST(OpenUrl, OnlyHttpsAndStoreLinksWithNoBlankOrControlCharacterReachTheOpener) {
    struct Case {
        std::string url;
        bool opened;
        const char* line;  // the log line of a refusal
    };
    const Case cases[] = {
        {"https://gearbolt.example/privacy", true, nullptr},
        {"market://details?id=com.gearbolt.stunts", true, nullptr},
        {"http://gearbolt.example/privacy", false, "openUrl: refused a link of an unknown kind"},
        {"file:///etc/passwd", false, "openUrl: refused a link of an unknown kind"},
        {"javascript:alert(1)", false, "openUrl: refused a link of an unknown kind"},
        {"HTTPS://gearbolt.example", false, "openUrl: refused a link of an unknown kind"},
        {"", false, "openUrl: refused a link of an unknown kind"},
        {"https://gearbolt.example/a b", false,
         "openUrl: refused a link holding a blank or a control character: \"https://gearbolt.example/a b\""},
        {"https://x.example\nopenUrl: https://forged.example", false,
         "openUrl: refused a link holding a blank or a control character: "
         "\"https://x.example\\nopenUrl: https://forged.example\""},
        {"market://details?id=a\tb", false,
         "openUrl: refused a link holding a blank or a control character: \"market://details?id=a\\tb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new Game for each link, so that opened and the log hold the effects of this one call.
        Game g(GameConfig{1, ":memory:", /*headless=*/false});
        std::vector<std::string> opened;
        g.setUrlOpener([&](const std::string& u) { opened.push_back(u); });
        g.openUrl(c.url);
        // Comparing whole lists also catches an opener called twice or with an altered link.
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        if (c.line) {
            EXPECT_EQ(g.log().lines(), std::deque<std::string>{c.line}) << "one line, nothing else";
        } else {
            EXPECT_TRUE(g.log().lines().empty());
        }
    }
}

TEST(Log, ALineThatQuotesControlCharactersStaysOneLineWithThemEscaped) {
    Log log;
    std::vector<std::string> printed;
    log.setEcho([&](const std::string& l) { printed.push_back(l); });
    log.line("level \"a\nFAIL line 3: forged\"");
    // The carriage return has a short escape, while escape (1b) and delete (7f) come out as a
    // backslash, x and two hex digits; the quotes pass unchanged.
    log.f("name \"%s\"", "x\x1b[31mred\r\x7f");
    log.line("plain line\n");  // a trailing newline is only dropped
    const std::deque<std::string> want{"level \"a\\nFAIL line 3: forged\"", "name \"x\\x1b[31mred\\r\\x7f\"",
                                       "plain line"};
    EXPECT_EQ(log.lines(), want);
    // The echo can hold lines back to fold repeats, so it is flushed before printed is compared.
    log.flushEcho();
    EXPECT_EQ(printed, std::vector<std::string>(want.begin(), want.end())) << "the echo shows the same";
}
