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
        {server.Url("/loop"), LinkStatus::Unreachable, "too many redirects"},
        {server.Url("/404"), LinkStatus::Broken, "404"},
        {server.Url("/410"), LinkStatus::Broken, "410"},
        {server.Url("/500"), LinkStatus::Broken, "500"},
        {server.Url("/503"), LinkStatus::Busy, "503"},
        {server.Url("/429"), LinkStatus::Busy, "429"},
        {server.Url("/head405"), LinkStatus::Ok, ""},
        {server.Url("/ftp"), LinkStatus::Unreachable, "redirect to ftp://127.0.0.1/file"},
        {server.Url("/slow"), LinkStatus::Unreachable, "timed out"},
        {"http://127.0.0.1:" + std::to_string(server.closedPort) + "/", LinkStatus::Unreachable,
         "connection refused"},
        {server.Url("/malformed"), LinkStatus::Unreachable, "malformed answer"},
        {server.Url("/agent"), LinkStatus::Ok, ""},
        // The cookie of the redirect and the URL's password are not sent.
        {server.Url("/cookie"), LinkStatus::Moved, server.Url("/private")},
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
    limits.timeoutSeconds = 2;
    HttpClient http(LinkCheckUserAgent());
    const std::vector<LinkOutcome> outcomes = CheckAll(http, urls, limits);
    for (size_t n = 0; n < outcomes.size(); ++n) {
        EXPECT_EQ(cases[n].status, outcomes[n].status) << cases[n].url;
        EXPECT_EQ(cases[n].detail, OutcomeDetail(outcomes[n])) << cases[n].url;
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
    // The server answers after 5 s: a back end that ignores the cancel waits for it.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(3));
    EXPECT_EQ(0, reports);
}

// Answers each request after a moment; "/away" redirects to another host.
// Counts the requests at once, in all and per host.
class CountingHttp : public IHttpClient {
public:
    HttpReply Send(const std::string&, const std::string& url, int, const std::atomic<bool>&) override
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
        reply.status = url.find("/away") != std::string::npos ? 302 : 200;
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

} // namespace
