#pragma once

#include "tools/toolrandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace vns::test {

// Hands out a fixed list of numbers and records every range asked for; once the list is
// used up it answers 0.
class ScriptedRandom : public IRandomSource {
public:
    explicit ScriptedRandom(std::deque<int> values = {}) : m_values(std::move(values)) {}
    int Random(int n) override
    {
        m_ranges.push_back(n);
        if (m_values.empty())
            return 0;
        const int v = m_values.front();
        m_values.pop_front();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, std::max(n, 1)) << "scripted value out of range " << n;
        return v;
    }
    const std::vector<int> &ranges() const { return m_ranges; }
    bool exhausted() const { return m_values.empty(); }

private:
    std::deque<int> m_values;
    std::vector<int> m_ranges;
};

} // namespace vns::test
