#pragma once

#include <QString>

#include <vector>

namespace data {

// How a table gets its key. Every keyed table has a generator and an insert
// trigger that fills a NULL key; tables whose key comes from a key procedure
// (SP_GEN_<X>_ID) name it too. Neither the trigger nor the procedure hands
// out a value already used, even after the generator was set back by hand.
struct KeyRule {
    QString table;
    QString column;
    QString generator;
    QString keyProcedure; // empty: no key procedure
};

const std::vector<KeyRule>& keyRules();

// The generators, triggers and key procedures of keyRules(), as a script.
QString keyRulesScript();

} // namespace data
