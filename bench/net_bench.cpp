// SPDX-License-Identifier: Apache-2.0
// A login round trip against the local account service: form post, reply, JSON read.
#include "devservice/service_launcher.h"
#include "platform/device/digest.h"
#include "platform/net/curl_transport.h"
#include "platform/net/http_client.h"
#include "platform/net/json_reply.h"

#include <benchmark/benchmark.h>

namespace {

using namespace std::chrono_literals;

quorin::AccountServiceProcess& service() {
    static quorin::AccountServiceProcess s({"--account", "demo:pw"});
    return s;
}

void login_round_trip(benchmark::State& state, const std::string& account, int expected) {
    // libcurl linked in, so the benchmark needs no module beside it.
    quorin::HttpClient client({}, std::make_unique<quorin::CurlTransport>(quorin::HttpClientOptions{}));
    const std::string url = service().base_url() + "/api/login";
    // What the login screen sends: MD5 of "account:password".
    const std::string secret = quorin::md5_hex(account + ":pw");
    for (auto _ : state) {
        quorin::Form form;
        form.add("acc", account).add("time", "1704067200").add("secret", secret)
            .add("dudid", "bench-device").add("ls", "0123456789abc");
        const auto r = client.post_form(url, form);
        if (!client.wait_until_done(*r, 10s) || r->failed()) {
            state.SkipWithError("request failed");
            break;
        }
        const auto reply = quorin::parse_object(r->body());
        if (!reply || quorin::read_code(*reply) != expected) {
            state.SkipWithError("unexpected reply");
            break;
        }
    }
}

// Includes the service's salted slow hash of the secret.
void BM_LoginRoundTrip(benchmark::State& state) { login_round_trip(state, "demo", 100); }
// The same trip without the hash (unknown account): transport and parsing alone.
void BM_LoginRoundTripUnknownAccount(benchmark::State& state) { login_round_trip(state, "nobody", 411); }

// The worst replies the frame thread may have to read, at the client's body limit: unclosed
// brackets and one long text. Each is one frame's work, so it must stay far below 16 ms.
void BM_ParseWorstReplyAtTheBodyLimit(benchmark::State& state) {
    const std::size_t limit = quorin::HttpClientOptions{}.max_body_bytes;
    const std::string body = state.range(0) == 0 ? std::string(limit, '[')
                                                 : "{\"code\":\"100\",\"pad\":\"" + std::string(limit - 24, 'x') + "\"}";
    for (auto _ : state) benchmark::DoNotOptimize(quorin::parse_object(body));
    state.SetLabel(state.range(0) == 0 ? "unclosed [" : "long text");
}

BENCHMARK(BM_ParseWorstReplyAtTheBodyLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoginRoundTripUnknownAccount)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
