// SPDX-License-Identifier: Apache-2.0
#pragma once
// A child of five over two weeks of answers, written straight into an answer store: most
// capitals sure, some small letters not yet met, b/d, p/q and M/W mixed up, days without play.
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "progress/answer_store.h"

namespace quorin::test_support {

inline constexpr std::int64_t kHistoryNowMs = 1'773'144'000'000;  // 2026-03-10T12:00:00Z
inline constexpr std::int64_t kHistoryDayMs = 86'400'000;

inline void write_progress_history(const std::filesystem::path& file) {
    quorin::progress::AnswerStore store(file);
    std::mt19937 random(7);
    std::vector<quorin::progress::Answer> answers;
    const int minutes_on_day[14] = {12, 0, 18, 25, 9, 0, 0, 30, 14, 22, 8, 0, 16, 11};
    const std::map<char, char> confusions = {{'b', 'd'}, {'d', 'b'}, {'p', 'q'}, {'q', 'p'}, {'M', 'W'}};
    for (int day = 0; day < 14; ++day) {
        const int answers_today = minutes_on_day[day] * 60 / 6;
        std::int64_t at = kHistoryNowMs - (13 - day) * kHistoryDayMs - 3 * 3'600'000;
        for (int k = 0; k < answers_today; ++k) {
            at += 6'000;
            const bool small = random() % 2;
            const int index = static_cast<int>(random() % (small ? 18 : 26));  // small r..z not met yet
            const char asked = static_cast<char>((small ? 'a' : 'A') + index);
            auto c = confusions.find(asked);
            const bool wrong = c != confusions.end() ? random() % 2 : small ? random() % 5 == 0 : random() % 12 == 0;
            const char given = !wrong ? asked : c != confusions.end() ? c->second : static_cast<char>(asked + 1);
            answers.push_back({"", small ? "Initialization_4_1" : "Initialization_1_1_AtoZ", "match",
                               std::string(1, asked), std::string(1, given), wrong ? "wrong" : "right", 6, at,
                               8 * 3600});
            if (k % 40 == 39)
                answers.push_back({"", k % 80 == 79 ? "DropGame" : "Initialization_1_1_AtoZ", "match", "", "", "won",
                                   0, at, 8 * 3600});
        }
    }
    store.insert(answers);
}


}  // namespace quorin::test_support
