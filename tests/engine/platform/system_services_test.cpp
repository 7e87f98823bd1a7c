// Web address acceptance, locale names, and the null system services.
#include "engine/platform/system_services.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/sdl_system_services.h"

namespace lk {
namespace {

// Checks which web addresses may be opened, how a language code is taken from locale names, and
// how two implementations of the system services behave. The address and locale rules run from
// tables, with each row giving an input and its expected result. Address results are confirmed
// twice, by the plain predicate and by openUrl() together with the log lines it leaves. The log is
// shared by the tests, so those that count errors clear it first.
struct UrlCase {
    const char* name;
    // A std::string keeps its own length, so the Nul row can carry a zero byte in the middle: 14
    // characters of address, the zero and an x make 16. A const char* would end at the zero and
    // turn the row into an acceptable address.
    std::string url;
    bool accepted;
};

class UrlAcceptance : public ::testing::TestWithParam<UrlCase> {
protected:
    void SetUp() override { log::clear(); }
};

TEST_P(UrlAcceptance, OnlyPlainWebAddressesOpen) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(isOpenableUrl(c.url), c.accepted);

    NullSystemServices services;
    EXPECT_EQ(services.openUrl(c.url), c.accepted);
    EXPECT_EQ(log::contains("Opening URL: " + c.url), c.accepted);
    // The count covers both calls above, so the predicate has to stay silent and openUrl() has to
    // log exactly one error for a refusal. Logging in both places would give 2 and fail here.
    EXPECT_EQ(log::errorCount(), c.accepted ? 0u : 1u);
    // A refused address never splits the log line, whatever it contains.
    for (const log::Line& line : log::lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

// The accepted rows show that the scheme is matched without regard to case and that a host alone
// is enough. The refused rows cover other schemes, a missing host, and spaces or control
// characters anywhere in the address. Row names become test names, so they must be unique and use
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlAcceptance,
    ::testing::Values(
        UrlCase{"Https", "https://example.com/app?id=1&x=%20", true},
        UrlCase{"Http", "http://example.com", true},
        UrlCase{"UpperCaseScheme", "HTTPS://example.com", true},
        UrlCase{"File", "file:///etc/passwd", false},
        UrlCase{"Javascript", "javascript:alert(1)", false},
        UrlCase{"Ftp", "ftp://example.com", false}, UrlCase{"SchemeOnly", "https://", false},
        UrlCase{"NoHost", "https:///path", false}, UrlCase{"Space", "https://a b", false},
        UrlCase{"Empty", "", false}, UrlCase{"Newline", "https://a.com/\nrm -rf", false},
        UrlCase{"Tab", "https://a.com/\tx", false}, UrlCase{"Delete", "https://a.com/\x7f", false},
        UrlCase{"Nul", std::string("https://a.com/\0x", 16), false},
        UrlCase{"LeadingSpace", " https://a.com", false},
        UrlCase{"SchemeInsidePath", "xhttps://a.com", false}),
    [](const ::testing::TestParamInfo<UrlCase>& p) { return std::string(p.param.name); });

struct LocaleCase {
    const char* name;
    const char* locale;
    const char* language;
};

class LanguageFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocale, TakesTheLanguagePart) {
    EXPECT_EQ(languageFromLocale(GetParam().locale), GetParam().language);
}

// The language part ends at the first underscore, hyphen, dot, at sign or colon, and is put in
// lower case, so "TR_tr" gives "tr". Two and three letters are accepted; one letter, seven
// letters, digits and the empty string fall back to "en".
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFromLocale,
    ::testing::Values(
        LocaleCase{"Full", "ru_RU.UTF-8", "ru"}, LocaleCase{"LanguageOnly", "uk", "uk"},
        LocaleCase{"Hyphen", "pt-BR", "pt"}, LocaleCase{"Modifier", "be@latin", "be"},
        LocaleCase{"Encoding", "de.UTF-8", "de"}, LocaleCase{"UpperCase", "TR_tr", "tr"},
        LocaleCase{"ThreeLetters", "fil_PH", "fil"}, LocaleCase{"LanguageList", "fr:en", "fr"},
        LocaleCase{"C", "C", "en"}, LocaleCase{"CUtf8", "C.UTF-8", "en"},
        LocaleCase{"Posix", "POSIX", "en"}, LocaleCase{"Empty", "", "en"},
        LocaleCase{"Digits", "12_34", "en"}, LocaleCase{"TooLong", "english", "en"}),
    [](const ::testing::TestParamInfo<LocaleCase>& p) { return std::string(p.param.name); });

// The first argument that is neither null nor empty decides, so unset and blank variables are
// passed over alike. With nothing left the answer is "en".
TEST(LanguageFromEnvironment, FollowsTheCLibraryOrder) {
    EXPECT_EQ(languageFromEnvironment("it_IT", "fr_FR", "de_DE"), "it");
    EXPECT_EQ(languageFromEnvironment(nullptr, "fr_FR", "de_DE"), "fr");
    EXPECT_EQ(languageFromEnvironment("", "", "es_ES.UTF-8"), "es");
    EXPECT_EQ(languageFromEnvironment(nullptr, nullptr, nullptr), "en");
}

TEST(NullSystemServices, ReportsWhatItWasGivenAndRecordsQuit) {
    NullSystemServices services("ru");
    EXPECT_EQ(services.languageCode(), "ru");
    EXPECT_EQ(NullSystemServices().languageCode(), "en");
    EXPECT_FALSE(NullSystemServices().languageFromCommandLine());
    EXPECT_TRUE(NullSystemServices("ru", true).languageFromCommandLine());
    EXPECT_EQ(services.safeAreaWidthPixels(), 540);
    EXPECT_FLOAT_EQ(services.screenDpi(), 160.0f);
    services.keepScreenOn();
    services.collectGarbage();
    EXPECT_FALSE(services.quitRequested());
    services.requestQuit();
    EXPECT_TRUE(services.quitRequested());
}

// Only refusals are tried here: an accepted address would start the desktop's web browser.
TEST(SdlSystemServices, HonoursTheLanguageOverrideAndRefusesBadAddresses) {
    log::clear();
    SdlSystemServicesOptions options;
    options.languageOverride = "ru_RU.UTF-8";
    // The width comes from a callback, so the service can follow a view whose size changes; the
    // value 432 must come back unaltered below.
    options.viewWidthPixels = [] { return 432; };
    const std::unique_ptr<SystemServices> services = makeSdlSystemServices(std::move(options));
    EXPECT_EQ(services->languageCode(), "ru");
    EXPECT_TRUE(services->languageFromCommandLine());
    EXPECT_FALSE(makeSdlSystemServices({})->languageFromCommandLine());
    EXPECT_EQ(services->safeAreaWidthPixels(), 432);
    EXPECT_FALSE(services->openUrl("file:///etc/passwd"));
    EXPECT_FALSE(services->openUrl("https://a b"));
    // One error for each of the two refused addresses; creating the services twice must add none.
    EXPECT_EQ(log::errorCount(), 2u);
    EXPECT_FALSE(log::contains("Opening URL"));
    services->requestQuit();
    EXPECT_TRUE(services->quitRequested());
}

}  // namespace
}  // namespace lk
