#include "norel/Desktop/Networking/Http/CurlHttpClient.h"

#include "RawServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/conf.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <tuple>

namespace norel::Desktop::Networking::Http {
namespace {

using namespace std::literals;
using Options = CurlHttpClient::Options;
using Test::RawServer;

const std::string CERTIFICATE = NOREL_TEST_CERTIFICATE; // with its key

/// A service on a free port of the loopback address.
class Service {
public:
    explicit Service(std::unique_ptr<httplib::Server> chosen = std::make_unique<httplib::Server>())
        : server(std::move(chosen)) {
        server->set_keep_alive_timeout(1);
        server->set_keep_alive_max_count(1000);
        server->set_tcp_nodelay(true);
        server->Get("/status/(\\d+)", [](const auto& request, auto& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("body of " + request.matches[1].str(), "application/octet-stream");
        });
        server->Get("/long", [](const auto&, auto& response) { // compressed, as the client accepts it
            response.set_content(std::string(100'000, 'a'), "text/plain");
        });
        server->Get("/redirect", [](const auto& request, auto& response) {
            response.status = 302;
            response.set_header("Location", request.get_param_value("to"));
        });
        server->Get("/countdown/(\\d+)", [](const auto& request, auto& response) {
            const int left = std::stoi(request.matches[1]);
            if (left == 0)
                response.set_content("arrived", "application/octet-stream");
            else
                response.set_redirect("/countdown/" + std::to_string(left - 1), 307);
        });
        server->Get("/authorization", [](const auto& request, auto& response) {
            response.set_content(request.get_header_value("Authorization"), "application/octet-stream");
        });
        server->Get("/peer", [](const auto& request, auto& response) {
            response.set_content(std::to_string(request.remote_port), "application/octet-stream");
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(1ms);
    }

    static Service withTls() {
        return Service(std::make_unique<httplib::SSLServer>(CERTIFICATE.c_str(), CERTIFICATE.c_str()));
    }

    ~Service() {
        server->stop();
        thread.join();
    }

    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    /// "127.0.0.1:PORT"
    std::string authority() const { return "127.0.0.1:" + std::to_string(port); }

    /// "http://127.0.0.1:PORT/PATH"
    std::string url(const std::string& path) const { return "http://" + authority() + path; }

    /// An address, without its scheme, that redirects to `to`.
    std::string redirect(const std::string& to) const {
        return authority() + "/redirect?to=" + httplib::detail::encode_query_param(to);
    }

private:
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread thread;
};

HttpClient::Request get(const std::string& url, const std::string& key = {}) {
    return {HttpClient::Method::Get, url, "", key};
}

/// The body of the answer or the message of the failure.
std::string bodyOrFailure(HttpClient& client, const HttpClient::Request& request) {
    try {
        return client.send(request).body;
    } catch (const HttpClient::HttpRequestFailed& failure) {
        return std::string("FAILED: ") + failure.what();
    }
}

/// The outcome of a request to a RawServer; "HOST" replaces its host and port.
std::string outcomeOf(HttpClient& client, const std::vector<std::string>& answer, bool isEndless = false,
                      const std::string& userPart = {}, const std::string& key = {}) {
    const RawServer server(answer, 0ms, isEndless);
    const std::string outcome =
        bodyOrFailure(client, get("http://" + userPart + server.authority() + "/", key));
    return std::regex_replace(outcome, std::regex("127.0.0.1:[0-9]+"), "HOST");
}

/// The default options with one changed.
template <typename Member>
Options with(Member Options::*member, const std::type_identity_t<Member>& value) {
    Options options;
    options.*member = value;
    return options;
}

struct CurlHttpClientTest : testing::Test {
    /// Removes the proxy that the machine or an earlier test has set in the environment.
    CurlHttpClientTest() {
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            Desktop::Test::setVariable(name, "");
    }

    const Service service, other;
    const Service secure = Service::withTls();
    CurlHttpClient client{with(&Options::certificateFile, CERTIFICATE)};
};

TEST_F(CurlHttpClientTest, ReturnsAnswersOfAnyStatus) {
    const std::tuple<std::string, unsigned, std::string> cases[] = {
        {"/status/200", 200, "body of 200"},       {"/status/404", 404, "body of 404"},
        {"/status/500", 500, "body of 500"},       {"/status/302", 302, "body of 302"}, // without a location
        {"/long", 200, std::string(100'000, 'a')}, {"/countdown/5", 200, "arrived"},
    };
    for (const auto& [path, status, body] : cases) {
        const HttpClient::Response response = client.send(get(service.url(path)));
        EXPECT_EQ(response.statusCode, status) << path;
        EXPECT_EQ(response.body, body) << path;
    }
}

TEST_F(CurlHttpClientTest, FollowsOnlyAllowedRedirects) {
    const std::string plain = other.url("/status/200");
    const std::string tls = "https://" + secure.authority() + "/status/200";
    const std::string from = "FAILED: cannot get " + service.url("/redirect, redirected to ");
    const std::pair<std::string, std::string> cases[] = {
        {"/status/200", "body of 200"},
        {"status/404", "body of 404"},
        {"//" + other.authority() + "/status/200", "body of 200"},
        {plain, "body of 200"},
        {tls, "body of 200"},
        {"file:///etc/hostname", from + "file:///etc/hostname: the scheme is neither http nor https"},
        {"ftp://u:p@127.0.0.1/a?b", from + "ftp://127.0.0.1/a: the scheme is neither http nor https"},
        {"http://[", from + "an address that cannot be read: Bad IPv6 address"},
        {"https://" + secure.redirect(plain),
         from + plain + ": a redirect from https to http is not followed"},
    };
    for (const auto& [location, outcome] : cases)
        EXPECT_EQ(bodyOrFailure(client, get("http://" + service.redirect(location))), outcome) << location;
    EXPECT_EQ(bodyOrFailure(client, get(service.url("/countdown/6"))),
              "FAILED: cannot get " + service.url("/countdown/6, redirected to ") +
                  service.url("/countdown/1: more than 5 redirects"));
}

TEST_F(CurlHttpClientTest, SendsCredentialsOnlyToTheOriginOfTheAddress) {
    const std::string sameOrigin = service.url("/authorization");
    const std::string elsewhere = other.url("/authorization");
    const std::string named = "http://localhost" + sameOrigin.substr(sameOrigin.rfind(':'));
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {sameOrigin, "secret", "Bearer secret"},
        {sameOrigin, "", ""}, // the key of an earlier request is forgotten
        {"http://u:%70@" + service.authority() + "/authorization", "", "Basic dTpw"},
        {"http://u:p@" + service.authority() + "/authorization", "secret", "Bearer secret"},
        {"http://" + service.redirect("/authorization"), "secret", "Bearer secret"},
        {"http://u:p@" + service.redirect("/authorization"), "", "Basic dTpw"},
        {"http://" + service.redirect(elsewhere), "secret", ""},
        {"http://u:p@" + service.redirect(elsewhere), "", ""},
        {"http://" + service.redirect("http://u:p@" + other.authority() + "/authorization"), "secret", ""},
        {"http://" + service.redirect("https://" + secure.authority() + "/authorization"), "secret", ""},
        {"http://" + service.redirect(named), "secret", ""},
        {"http://" + service.redirect("http://" + other.redirect(sameOrigin)), "secret", ""},
        {"http://" + service.redirect("http://" + other.redirect("/authorization")), "secret", ""},
        {"https://" + secure.redirect("/authorization"), "secret", "Bearer secret"},
    };
    for (const auto& [url, key, authorization] : cases)
        EXPECT_EQ(bodyOrFailure(client, get(url, key)), authorization) << url;
}

TEST_F(CurlHttpClientTest, RejectsInvalidRequestsWithoutShowingSecrets) {
    const std::string secret = "http://user:password@127.0.0.1:1/list?token=hidden#hidden";
    const std::string named = "cannot get http://127.0.0.1:1/list: ";
    const std::string unread = "cannot get an address that cannot be read: ";
    const std::string inPath = "cannot get an address with \"@\" in its path: ";
    const std::string slashes = "Unsupported number of slashes following scheme";
    const std::string badKey = named + "the key has a character that is not visible ASCII";
    using Method = HttpClient::Method;
    const std::pair<HttpClient::Request, std::string> cases[] = {
        {get(secret, "key"), named + Desktop::Test::cannotConnect()},
        {get(secret, "key\r\nCookie: a"), badKey},
        {get(secret, "k\u00e9y"), badKey},
        {{Method(1), secret, "", ""}, named + "the method 1 is not supported"},
        {{Method::Get, secret, "content", ""}, named + "a Get request has no body"},
        {get("file:///etc/hostname"),
         "cannot get file:///etc/hostname: the scheme is neither http nor https"},
        {get("user:password@host/list"), unread + slashes},
        {get("http:user:password@host/list"), unread + slashes},
        {get("file:user:password@host"), inPath + "the scheme is neither http nor https"},
        {get("http://127.0.0.1:1/password@host/"), inPath + Desktop::Test::cannotConnect()},
        {get(""), unread + "Bad scheme"},
        {get(std::string("http://127.0.0.1:1/\0", 20)), unread + "Malformed input to a URL function"},
    };
    for (const auto& [request, message] : cases)
        EXPECT_EQ(bodyOrFailure(client, request), "FAILED: " + message) << request.url;
}

TEST_F(CurlHttpClientTest, MasksTheKeyAndThePasswordThatAServerRepeats) {
    const std::string key = "Kq7/vR-2\"mZ&9w";
    const std::string x285(285, 'x');
    const std::string refused = "HTTP/1.1 401 No\r\n\r\n";
    const std::string moved = "HTTP/1.1 302 Found\r\nLocation: ";
    const std::string failed = "FAILED: cannot get http://HOST/";
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {refused + "Bearer " + key + ", Bearer " + key, "", key, "Bearer ***, Bearer ***"},
        {refused + R"("Kq7\/vR-2\"mZ\u00269w" or Kq7%2fvR-2%22mZ%269w or Kq7&#x2F;vR-2&quot;mZ&amp;9w.)", "",
         key, R"("***" or *** or ***.)"},
        {refused + "Kq7/vR-... or Kq7/vR-2... or Kq7/vR-2\"m", "", key, "Kq7/vR-... or ***... or ***"},
        {refused + "user:p%ss Basic dXNlcjpwJXNz", "user:p%25ss@", "", "user:*** Basic ***"},
        {refused + "token Basic dG9rZW46", "token@", "", "*** Basic ***"},
        {"HTTP/1.1 200 OK\r\n\r\n" + key, "", key, key}, // a document is not changed
        {moved + "ftp://x/Kq7%2FvR-2\"mZ&9w?" + key + "\r\n\r\n", "", key,
         failed + ", redirected to ftp://x/***: the scheme is neither http nor https"},
        {moved + "ftp://x/" + x285 + "Kq7%2FvR-2/abc\r\n\r\n", "", "Kq7/vR-2", // masked before it is cut off
         failed + ", redirected to ftp://x/" + x285 + "***/abc: the scheme is neither http nor https"},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: x-" + key + "\r\n\r\n", "", key,
         failed + ": the encoding \"x-***\" of the answer is not supported"},
        {moved + "http:user:password@host/\r\n\r\n", "", "",
         failed + ", redirected to an address that cannot be read: Unsupported number of slashes following "
                  "scheme"},
    };
    for (const auto& [text, userPart, secret, outcome] : cases)
        EXPECT_EQ(outcomeOf(client, {text}, false, userPart, secret), outcome);
}

TEST_F(CurlHttpClientTest, VerifiesTheCertificateAndTheHostName) {
    const std::string address = "https://" + secure.authority() + "/status/200";
    const std::string named = "https://secret.localhost" + address.substr(address.rfind(':'));
    const std::string masked = "https://***.localhost" + address.substr(address.rfind(':'));
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {CERTIFICATE, address, "body of 200"},
        {"", address, "FAILED: cannot get " + address + ": SSL certificate problem: self-signed certificate"},
        {CERTIFICATE, named,
         "FAILED: cannot get " + masked +
             ": SSL: no alternative certificate subject name matches target host name '***.localhost'"},
        {"/absent.pem", address,
         "FAILED: cannot get " + address + ": error setting certificate file: /absent.pem"},
    };
    for (const auto& [file, url, outcome] : cases) {
        CurlHttpClient changed(with(&Options::certificateFile, file));
        EXPECT_EQ(bodyOrFailure(changed, get(url, "secret")), outcome);
    }
}

TEST_F(CurlHttpClientTest, OffersTls12OrLaterAndHttp11Only) {
    const std::string file =
        testing::TempDir() + "norel-openssl-" + std::to_string(std::random_device()()) + ".cnf";
    std::ofstream(file) << "app = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = all\n"
                           "[all]\nMinProtocol = TLSv1\nCipherString = DEFAULT@SECLEVEL=0\n";
    ASSERT_EQ(CONF_modules_load_file(file.c_str(), "app", 0), 1);
    std::filesystem::remove(file);
    RawServer server({""});
    CurlHttpClient configured;
    bodyOrFailure(configured, get("https://" + server.authority() + "/"));
    const std::string supportedVersions("\0\x2b\0\x05\x04\x03\x04\x03\x03", 9); // TLS 1.3 and 1.2
    EXPECT_THAT(server.stop(), testing::AllOf(testing::HasSubstr(supportedVersions),
                                              testing::Not(testing::HasSubstr("\x02h2"))));
}

TEST_F(CurlHttpClientTest, ReportsAtOnceWhatAMisbehavingPeerDoes) {
    const auto encoded = [](const std::string& encodings) {
        return "the encoding \"" + encodings + "\" of the answer is not supported";
    };
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string length = ok + "Content-Length: ";
    const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const std::string cutOff = "the connection was closed before the answer was complete";
    const std::string tooLong = "the answer is longer than 10 bytes";
    const std::string lines = "the header of the answer is longer than 1000 lines";
    const std::string bytes = "the header of the answer is longer than 262144 bytes";
    const std::string transfer = "the transfer of the answer is longer than 1048596 bytes";
    std::string emptyBlocks;
    while (emptyBlocks.size() < 10'000)
        emptyBlocks += "\0\0\0\xff\xff"s;
    const struct {
        std::string beginning, endlessly, reason;
    } cases[] = {
        {"", "", cutOff},
        {length, "", cutOff},
        {"HTTP/1.1 100 Continue\r\n\r\n" + length, "", cutOff},
        {length + "9\r\n\r\n12345", "", cutOff},
        {chunked + "9\r\n12345", "", cutOff},
        {length + "11\r\n\r\n12345678901", "", tooLong},
        {chunked + "6\r\n123456\r\n5\r\n12345\r\n0\r\n\r\n", "", tooLong},
        {"HTTP/1.0 200 OK\r\n\r\n12345678901", "", tooLong},
        {"no HTTP", "", "Received HTTP/0.9 when not allowed"},
        {ok + "Content-Encoding: gzip\r\nContent-Length: 7\r\n\r\nno gzip", "",
         "Error while processing content unencoding: incorrect header check"},
        {ok + "Content-Encoding: GZIP , gzip\r\n\r\n", "", encoded("GZIP , gzip")},
        {ok + "Content-Encoding: gzip\r\ncontent-encoding:deflate\r\n\r\n", "", encoded("gzip, deflate")},
        {ok + "Content-Encoding: zstd\x1b\r\n\r\n", "", encoded("zstd\\u001b")},
        {ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", "", encoded("gzip, chunked")},
        {ok, "A: b\r\n", lines},
        {ok, "A: " + std::string(10'000, 'b') + "\r\n", bytes},
        {ok, std::string(10'000, 'b'), "a header line of the answer is too long, or memory is short"},
        {"", "HTTP/1.1 103 Early Hints\r\n\r\n", lines},
        {chunked + "1\r\na\r\n0\r\n", "A: b\r\n", lines},
        {chunked + "1\r\na\r\n0\r\n", "A: " + std::string(4000, 'b') + "\r\n", bytes},
        {chunked + "1;", std::string(10'000, 'b'), transfer},
        {ok + "\r\n", "a", tooLong},
        {ok + "Content-Encoding: gzip\r\n\r\n\x1f\x8b\x08\0\0\0\0\0\0\xff"s, emptyBlocks, transfer},
    };
    CurlHttpClient changed(with(&Options::maximumBodyBytes, 10));
    for (const auto& [beginning, endlessly, reason] : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(outcomeOf(changed, {beginning, endlessly}, !endlessly.empty()),
                  "FAILED: cannot get http://HOST/: " + reason)
            << beginning;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << reason;
    }
    for (const std::string& answer :
         {length + "10\r\n\r\n1234567890", chunked + "6\r\n123456\r\n4\r\n7890\r\n0\r\n\r\n"})
        EXPECT_EQ(outcomeOf(changed, {answer}), "1234567890");
    CurlHttpClient longer(with(&Options::maximumBodyBytes, 99'999));
    EXPECT_EQ(bodyOrFailure(longer, get(service.url("/long"))),
              "FAILED: cannot get " + service.url("/long: the answer is longer than 99999 bytes"));
}

TEST_F(CurlHttpClientTest, TimesOut) {
    std::vector<std::string> drips(100, "1");
    drips.insert(drips.begin(), "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
    const RawServer dripping(drips, 50ms);
    const RawServer silent(std::vector<std::string>(100), 50ms);
    const std::string late = "no complete answer within 200 ms";
    const Options total = with(&Options::totalTimeout, 200ms);
    const std::tuple<Options, std::string, std::string> cases[] = {
        {with(&Options::connectTimeout, 200ms), "https://" + silent.authority() + "/", // the TLS part of it
         "no connection within 200 ms"},
        {total, "http://" + silent.authority() + "/", late},
        {total, "http://" + dripping.authority() + "/", late},
        {with(&Options::lowSpeedDuration, 1s), "http://" + dripping.authority() + "/",
         "less than 100 bytes a second for 1 s"},
    };
    for (const auto& [options, url, reason] : cases) {
        CurlHttpClient changed(options);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(bodyOrFailure(changed, get(url)), "FAILED: cannot get " + url + ": " + reason);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    }
}

TEST_F(CurlHttpClientTest, ReusesConnectionsAcrossThreads) {
    std::set<std::string> peers;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (const std::string key : {"a", "b", "c", "d"})
        threads.emplace_back([&, key] {
            for (int request = 0; request < 20; ++request) {
                const std::string peer = bodyOrFailure(client, get(service.url("/peer")));
                EXPECT_EQ(bodyOrFailure(client, get(service.url("/authorization"), key)), "Bearer " + key);
                const std::lock_guard lock(mutex);
                peers.insert(peer);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(peers.size(), threads.size());
}

TEST_F(CurlHttpClientTest, ReportsProgressAndLetsItCancel) {
    std::uint64_t shown = 0;
    bool isCancelled = false;
    const auto progress = [&](std::uint64_t receivedBytes) {
        shown = receivedBytes;
        if (isCancelled)
            throw std::domain_error("cancelled");
    };
    CurlHttpClient changed(with(&Options::progress, progress));
    const std::string url = service.url("/long");
    changed.send(get(url));
    EXPECT_EQ(shown, 100'000U);
    isCancelled = true;
    EXPECT_THAT([&] { changed.send(get(url)); }, testing::ThrowsMessage<std::domain_error>("cancelled"));
    isCancelled = false;
    EXPECT_EQ(changed.send(get(url)).body.size(), 100'000U);
}

TEST_F(CurlHttpClientTest, UsesTheProxyOfTheEnvironmentForHttpsOnlyAndWithoutTheKey) {
    RawServer proxy({"HTTP/1.1 407 No\r\nContent-Length: 0\r\n\r\n"});
    for (const char* variable : {"http_proxy", "https_proxy"})
        Desktop::Test::setVariable(variable, "http://" + proxy.authority());
    EXPECT_EQ(bodyOrFailure(client, get(service.url("/authorization"), "secret")), "Bearer secret");
    EXPECT_EQ(bodyOrFailure(client, get("https://127.0.0.1:1/", "secret")),
              "FAILED: cannot get https://127.0.0.1:1/: CONNECT tunnel failed, response 407");
    EXPECT_THAT(proxy.stop(), testing::AllOf(testing::StartsWith("CONNECT 127.0.0.1:1 HTTP/1.1\r\n"),
                                             testing::Not(testing::HasSubstr("secret"))));
}

TEST_F(CurlHttpClientTest, RejectsOptionsOutOfRange) {
    const std::pair<std::string, Options> cases[] = {
        {"connectTimeout", with(&Options::connectTimeout, 0ms)},
        {"totalTimeout", with(&Options::totalTimeout, std::chrono::milliseconds::max())},
        {"lowSpeedBytesPerSecond", with(&Options::lowSpeedBytesPerSecond, 0U)},
        {"lowSpeedDuration", with(&Options::lowSpeedDuration, -1s)},
    };
    for (const auto& [name, options] : cases)
        EXPECT_THAT([&options = options] { CurlHttpClient{options}; },
                    testing::ThrowsMessage<std::invalid_argument>("the HTTP client's " + name +
                                                                  " must be between 1 and 2147483647"));
}

} // namespace
} // namespace norel::Desktop::Networking::Http
