// Tests of the link check.
#include "launch/LinkChecker.h"

#include "launch/HttpClient.h"
#include "store/DataFile.h"
#include "tests/support/Fakes.h"
#include "tests/support/LinkServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Checks `urls` and returns their outcomes in order, each reported once.
std::vector<LinkOutcome> CheckAll(IHttpClient& http, const std::vector<std::string>& urls,
                                  const LinkCheckLimits& limits)
{
    std::vector<LinkJob> jobs;
    for (size_t n = 0; n < urls.size(); ++n)
        jobs.push_back({n, urls[n]});
    std::vector<LinkOutcome> outcomes(urls.size());
    std::vector<int> reports(urls.size());
    LinkChecker checker(http, limits);
    checker.Start(jobs, [&](const LinkOutcome& outcome) {
        outcomes.at(outcome.index) = outcome;
        ++reports.at(outcome.index);
    });
    checker.Wait();
    EXPECT_EQ(std::vector<int>(urls.size(), 1), reports);
    return outcomes;
}

TEST(LinkCheckerTest, OutcomesOfTheServersAnswers)
{
    const LinkServer server;
    const struct {
        std::string url;
        LinkStatus status;
        std::string detail;
    } cases[] = {
        {server.Url("/ok"), LinkStatus::Ok, ""},
        {server.Url("/moved"), LinkStatus::Moved, server.Url("/ok")},
        {server.Url("/permanent"), LinkStatus::Moved, server.Url("/ok")},
        // Temporary redirects keep the address: a login page is no new home.
        {server.Url("/temporary"), LinkStatus::Ok, ""},
        {server.Url("/see-other"), LinkStatus::Ok, ""},
        {server.Url("/account"), LinkStatus::Ok, ""},
        {server.Url("/moved-on"), LinkStatus::Moved, server.Url("/account#top")},
        {server.Url("/loop"), LinkStatus::Unreachable, "too many redirects"},
        {server.Url("/404"), LinkStatus::Broken, "404"},
        {server.Url("/410"), LinkStatus::Broken, "410"},
        {server.Url("/500"), LinkStatus::Broken, "500"},
        {server.Url("/503"), LinkStatus::Busy, "503"},
        {server.Url("/429"), LinkStatus::Busy, "429"},
        {server.Url("/head405"), LinkStatus::Ok, ""},
        {server.Url("/head404"), LinkStatus::Ok, ""},
        {server.Url("/head403"), LinkStatus::Ok, ""},
        {server.Url("/ftp"), LinkStatus::Unreachable, "redirect to ftp://127.0.0.1/file"},
        {server.Url("/slow"), LinkStatus::Unreachable, "timed out"},
        {"http://127.0.0.1:" + std::to_string(server.closedPort) + "/", LinkStatus::Unreachable,
         "connection refused"},
        {server.Url("/malformed"), LinkStatus::Unreachable, "malformed answer"},
        {server.Url("/agent"), LinkStatus::Ok, ""},
        // A cookie goes back within its check along its path only; the URL's
        // password is never sent.
        {server.Url("/cookie-loop"), LinkStatus::Ok, ""},
        {server.Url("/cookie"), LinkStatus::Ok, ""},
        {"http://user:secret@127.0.0.1:" + std::to_string(server.port) + "/private", LinkStatus::Ok, ""},
        // The fragment is not sent; blanks and bytes beyond ASCII are escaped.
        {"HTTP://127.0.0.1:" + std::to_string(server.port) + "/ok#part", LinkStatus::Ok, ""},
        {server.Url("/ok?a b\xE4"), LinkStatus::Ok, ""},
        {server.Url("/ok\r\nX-Injected: 1"), LinkStatus::Unreachable, "bad address"},
        {"http:///ok", LinkStatus::Unreachable, "bad address"},
    };
    std::vector<std::string> urls;
    for (const auto& test : cases)
        urls.push_back(test.url);
    LinkCheckLimits limits;
    limits.timeoutSeconds = 6;  // "/slow" answers after 20 s
    HttpClient http(LinkCheckUserAgent());
    const std::vector<LinkOutcome> outcomes = CheckAll(http, urls, limits);
    for (size_t n = 0; n < outcomes.size(); ++n) {
        EXPECT_EQ(cases[n].status, outcomes[n].status) << cases[n].url;
        EXPECT_EQ(cases[n].detail, OutcomeDetail(outcomes[n])) << cases[n].url;
    }
    // Nor does a cookie outlive its check.
    limits.requests = 1;
    for (const LinkOutcome& outcome : CheckAll(http, {server.Url("/cookie-loop"), server.Url("/private")}, limits))
        EXPECT_EQ(LinkStatus::Ok, outcome.status) << outcome.index;
}

// WinHTTP would ask DNS for an internationalised name as written.
TEST(LinkCheckerTest, HostsAreLookedUpByTheirAsciiNames)
{
    const struct {
        const char* host;
        const char* onWindows;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"www.example.com", "www.example.com"},
        {"b\xC3\xBC" "cher.example", "xn--bcher-kva.example"},
        {"\xE4\xBE\x8B\xE3\x81\x88.\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", "xn--r8jz45g.xn--zckzah"},
    };
    for (const auto& test : cases) {
#ifdef _WIN32
        EXPECT_EQ(test.onWindows, LookupHostName(test.host)) << test.host;
#else
        EXPECT_EQ(test.host, LookupHostName(test.host));
#endif
    }
}

TEST(LinkCheckerTest, CancelStopsRequestsUnderWayAndReportsNothingMore)
{
    const LinkServer server;
    HttpClient http(LinkCheckUserAgent());
    LinkChecker checker(http);
    int reports = 0;
    checker.Start(std::vector<LinkJob>(6, {0, server.Url("/slow")}), [&](const LinkOutcome&) { ++reports; });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto begin = std::chrono::steady_clock::now();
    checker.Cancel();
    // A back end that ignores the cancel waits for the 15 s timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(0, reports);
}

// Answers each request after a moment; "/away" redirects to another host.
// Counts the requests at once, in all and per host.
class CountingHttp : public IHttpClient {
public:
    HttpReply Send(const std::string&, const std::string& url, const std::string&, int,
                   const std::atomic<bool>&) override
    {
        const std::string host = url.substr(0, url.find('/', 7));
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            peakAll = std::max(peakAll, ++m_all);
            peakHost = std::max(peakHost, ++m_perHost[host]);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard<std::mutex> lock(m_mutex);
        --m_all;
        --m_perHost[host];
        HttpReply reply;
        reply.status = url.find("/away") != std::string::npos ? 301 : 200;
        reply.location = "http://h0/";
        return reply;
    }

    int peakAll = 0;
    int peakHost = 0;

private:
    std::mutex m_mutex;
    int m_all = 0;
    std::map<std::string, int> m_perHost;
};

TEST(LinkCheckerTest, AtMostTheGivenRequestsAtOnceAndTwoPerHost)
{
    std::vector<std::string> urls;
    for (int n = 0; n < 120; ++n)
        urls.push_back("http://h" + std::to_string(n % 4) + (n % 3 ? "/" : "/away"));
    LinkCheckLimits limits;
    limits.requests = 5;
    CountingHttp http;
    const std::vector<LinkOutcome> outcomes = CheckAll(http, urls, limits);
    EXPECT_LE(http.peakAll, 5);
    EXPECT_LE(http.peakHost, 2);
    for (size_t n = 0; n < outcomes.size(); ++n)
        EXPECT_EQ(n % 3 ? LinkStatus::Ok : LinkStatus::Moved, outcomes[n].status) << urls[n];
}

TEST(LinkCheckerTest, OnlyWebAddressesOfTheChosenGroupAreChecked)
{
    StoreContent content;
    content.m_arrItems = {
        MakeItem("a", "http://a/", "Web"),     MakeItem("b", "HTTPS://b/", "web"),
        MakeItem("c", "ftp://c/", "Web"),      MakeItem("d", "mailto:d@e", "Web"),
        MakeItem("e", "http://e/", "Other"),   MakeItem("f", "httpx://f/", "Web"),
    };
    size_t notChecked = 0;
    std::vector<size_t> indices;
    for (const LinkJob& job : LinkJobsOf(content, nullptr, notChecked))
        indices.push_back(job.index);
    EXPECT_EQ((std::vector<size_t>{0, 1, 4}), indices);
    EXPECT_EQ(3u, notChecked);
    const std::string web = "WEB";
    EXPECT_EQ(2u, LinkJobsOf(content, &web, notChecked).size());
    EXPECT_EQ(3u, notChecked);
    // A check's jobs are numbered by the bookmarks it keeps, as they were.
    std::vector<CheckedBookmark> checked = {{}};
    const std::vector<LinkJob> jobs = PlanLinkCheck(content, &web, checked, notChecked);
    ASSERT_EQ(2u, jobs.size());
    ASSERT_EQ(2u, checked.size());
    EXPECT_EQ(1u, jobs[1].index);
    EXPECT_EQ("HTTPS://b/", jobs[1].url);
    EXPECT_EQ(1u, checked[1].storeIndex);
    EXPECT_EQ("web", checked[1].group);
    EXPECT_EQ("b", checked[1].name);
    EXPECT_EQ("HTTPS://b/", checked[1].url);
}

TEST(LinkCheckerTest, RedirectTargetsResolveAgainstTheAddressAsked)
{
    const struct {
        const char* base;
        const char* location;
        const char* target;
    } cases[] = {
        {"http://h:8/a/b?q", "https://o/x", "https://o/x"},
        {"http://h:8/a/b?q", "FTP://o/x", "FTP://o/x"},
        {"http://h:8/a/b?q", "//o/x", "http://o/x"},
        {"http://h:8/a/b?q", "/x?y", "http://h:8/x?y"},
        {"http://h:8/a/b?q", "c", "http://h:8/a/c"},
        {"http://h:8/a/b?q", "?z", "http://h:8/a/b?z"},
        {"http://h:8/a/b?q", "c:d/e", "c:d/e"},
        {"http://h:8/a/b?q", "./c:d", "http://h:8/a/./c:d"},
        {"http://h", "c", "http://h/c"},
        {"http://h?q", "/", "http://h/"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.target, ResolveLocation(test.base, test.location)) << test.base << " " << test.location;
}

TEST(LinkCheckerTest, NewAddressKeepsTheFragmentAndOnTheSameHostTheCredentials)
{
    const struct {
        const char* bookmark;
        const char* final;
        const char* address;
    } cases[] = {
        {"http://h/a", "http://h/b", "http://h/b"},
        {"http://h/a?q#top", "https://h/b", "https://h/b#top"},
        {"http://h/a#", "http://h/b", "http://h/b#"},
        {"http://h/a#top", "http://h/b#new", "http://h/b#new"},  // the redirect's own
        {"http://ann:pw@h/a", "https://h/b", "https://ann:pw@h/b"},
        {"HTTP://ann:p@ss@H:8080/a#x", "https://h/b", "https://ann:p@ss@h/b#x"},
        {"http://ann@[::1]:8/a", "http://[::1]:9/b", "http://ann@[::1]:9/b"},
        {"http://ann:pw@h/a", "http://h.example/b", "http://h.example/b"},
        {"http://ann:pw@h/a#x", "http://other/b", "http://other/b#x"},
        {"http://h/a@b", "http://h/c", "http://h/c"},
        {"http://ann:pw@h/a", "http://bob@h/b", "http://bob@h/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.address, NewAddress(c.bookmark, c.final)) << c.bookmark << " " << c.final;
}

} // namespace
