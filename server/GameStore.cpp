/*
 * Stores each game as one row of the games table and moves it from new to dealt to settled. The
 * reads share one column list and one row reader, while the writes are single statements keyed by
 * game id. Statements come from the database's cache and get their parameters bound afresh on each
 * call. No method opens a transaction or checks a game's current state, so both are up to the
 * caller.
 */
#include "server/GameStore.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "server/RandomId.h"

namespace hcserver {

namespace {

// readGame() reads these columns by position, so a change in their order must be made there too.
// The trailing space lets a WHERE clause be appended directly.
constexpr const char* kSelect = "SELECT game_id, user_id, state, ucards, dcards, ante, pp FROM games ";

// Any text other than "new" or "dealt" reads as Settled.
GameRecord::State parseState(const std::string& s) {
    if (s == "new") return GameRecord::State::New;
    if (s == "dealt") return GameRecord::State::Dealt;
    return GameRecord::State::Settled;
}

GameRecord readGame(const Statement& st) {
    GameRecord g;
    g.gameId = st.integer(0);
    g.userId = st.integer(1);
    g.state = parseState(st.text(2));
    g.playerCards = st.text(3);
    g.dealerCards = st.text(4);
    g.ante = st.integer(5);
    g.pairPlus = st.integer(6);
    return g;
}

// Whole seconds since the Unix epoch on the usual platforms, used for created_at and settled_at.
std::int64_t now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

std::int64_t GameStore::create(std::int64_t userId, std::string_view playerCards,
                               std::string_view dealerCards) {
    // Draws again while find() returns a game, so the insert below gets an id that no row holds.
    std::int64_t gameId = RandomId::draw();
    while (find(gameId)) gameId = RandomId::draw();
    Statement& st = _db.cached(
        "INSERT INTO games (game_id, user_id, state, ucards, dcards, created_at) VALUES (?1, ?2, 'new', ?3, "
        "?4, "
        "?5)");
    st.bind(1, gameId).bind(2, userId).bind(3, playerCards).bind(4, dealerCards).bind(5, now());
    st.run();
    return gameId;
}

std::optional<GameRecord> GameStore::find(std::int64_t gameId) {
    Statement& st = _db.cached(std::string(kSelect) + "WHERE game_id = ?1");
    st.bind(1, gameId);
    if (!st.step()) return std::nullopt;
    return readGame(st);
}

std::vector<GameRecord> GameStore::unsettled(std::int64_t userId) {
    // Read through the index of unsettled games (its condition is written out, so that SQLite sees
    // it applies). An IN list or an ORDER BY would have SQLite build a temporary table on every
    // call; a player has at most a game or two unsettled, sorted here instead.
    Statement& st = _db.cached(std::string(kSelect) + "WHERE user_id = ?1 AND state <> 'settled'");
    st.bind(1, userId);
    std::vector<GameRecord> games;
    while (st.step()) games.push_back(readGame(st));
    std::sort(games.begin(), games.end(),
              [](const GameRecord& a, const GameRecord& b) { return a.gameId < b.gameId; });
    return games;
}

// Matches on the id alone: an unknown id changes no row and is not reported.
void GameStore::markDealt(std::int64_t gameId, std::int64_t ante, std::int64_t pairPlus) {
    Statement& st = _db.cached("UPDATE games SET state = 'dealt', ante = ?2, pp = ?3 WHERE game_id = ?1");
    st.bind(1, gameId).bind(2, ante).bind(3, pairPlus);
    st.run();
}

void GameStore::settle(std::int64_t gameId, std::string_view outcome, std::int64_t playBet,
                       const HandSettlement& s) {
    Statement& st = _db.cached(
        "UPDATE games SET state = 'settled', outcome = ?2, play = ?3, dqualify = ?4, winante = ?5, winplay = "
        "?6, "
        "winpp = ?7, winantebonus = ?8, settled_at = ?9 WHERE game_id = ?1");
    st.bind(1, gameId).bind(2, outcome).bind(3, playBet).bind(4, std::int64_t{s.dealerQualifies ? 1 : 0});
    // These are signed net amounts, not payouts: a lost ante of 10 is stored as -10, a push as 0.
    st.bind(5, s.winAnte).bind(6, s.winPlay).bind(7, s.winPairPlus).bind(8, s.winAnteBonus).bind(9, now());
    st.run();
}

}  // namespace hcserver
