/*
 * Lays out the server's database as six groups of tables, each created by one SQL script that
 * Create runs in turn. Every statement says IF NOT EXISTS, so running it on a filled database
 * leaves the rows alone. For the same reason a column added to a script here does not reach a
 * table that already exists; that takes a separate ALTER TABLE. No foreign keys are declared, so
 * deleting a user or a card leaves the rows that name it in place.
 */
#include "server/ServerSchema.h"

namespace Quor::Server {

namespace {

// The accounts: users, their devices and sign-in tokens, profiles, consents, logs, home overrides.
void CreateUserTables(Database& db) {
    // AUTOINCREMENT keeps the id of a deleted user from being given out again, which matters
    // because other tables hold bare user ids. Tokens and codes are keyed by a hash column, so a
    // lookup has to hash what the client sent first. A user may have many devices and tokens, and
    // `tokens_user` finds the tokens of one user without a scan. Consents and home overrides have
    // the user as primary key, so there is at most one row for each user, while profiles allow one
    // for each pair of user and number.
    db.ExecScript(R"SQL(
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  rukan TEXT,
  icon_id INTEGER NOT NULL DEFAULT 0,
  group_id INTEGER NOT NULL DEFAULT 0,
  exchange_card_id TEXT,
  twitter_ids TEXT NOT NULL DEFAULT '[]',
  tutorial_finished INTEGER NOT NULL DEFAULT 0,
  online_tutorial_finished INTEGER NOT NULL DEFAULT 0,
  twitter_tutorial_finished INTEGER NOT NULL DEFAULT 0,
  public_online_exchange INTEGER NOT NULL DEFAULT 0,
  banned INTEGER NOT NULL DEFAULT 0,
  active_device_id TEXT,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS devices (
  id TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL,
  secret_salt TEXT NOT NULL,
  secret_hash TEXT NOT NULL,
  device_token TEXT,
  model TEXT,
  os TEXT,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_user ON tokens(user_id);
CREATE TABLE IF NOT EXISTS rukan_accounts (account TEXT PRIMARY KEY, user_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS auth_codes (
  code_hash TEXT PRIMARY KEY, account TEXT NOT NULL, expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS profiles (
  user_id INTEGER NOT NULL, number INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (user_id, number));
CREATE TABLE IF NOT EXISTS consents (user_id INTEGER PRIMARY KEY, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS logs (
  id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, kind TEXT NOT NULL, value TEXT NOT NULL,
  at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS home_overrides (user_id INTEGER PRIMARY KEY, body TEXT NOT NULL);
)SQL");
}

// The cards: a user's own, those received, the ids that make repeated writes safe, the operator's users.
void CreateCardTables(Database& db) {
    // The index on mycards starts with user and trashed and ends with id, so one user's cards in
    // or out of the trash can be read in id order without a sort. `operation_ids_user` does the
    // same for one user's ids of one resource, in the order they were inserted. In collections the
    // key (user_id, card_id) lets a user hold a given card once. In idempotency the method and
    // path are plain columns, not part of the key: one user cannot store the same op_id twice,
    // even for different paths.
    db.ExecScript(R"SQL(
CREATE TABLE IF NOT EXISTS mycards (
  id TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL,
  name TEXT,
  is_favorite INTEGER NOT NULL DEFAULT 0,
  profile TEXT,
  exchange_count INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  uploaded INTEGER NOT NULL DEFAULT 0,
  front_side INTEGER NOT NULL DEFAULT 1,
  has_both_sides INTEGER NOT NULL DEFAULT 0,
  is_portrait INTEGER NOT NULL DEFAULT 0,
  hash TEXT,
  card_texts TEXT,
  creation_info TEXT,
  trashed INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS mycards_user ON mycards(user_id, trashed, id);
CREATE TABLE IF NOT EXISTS collections (
  user_id INTEGER NOT NULL,
  card_id TEXT NOT NULL,
  exchange_user_id INTEGER NOT NULL,
  is_favorite INTEGER NOT NULL DEFAULT 0,
  memo TEXT,
  front_side INTEGER NOT NULL DEFAULT 1,
  exchange_at INTEGER NOT NULL,
  sent_at INTEGER,
  trashed INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, card_id));
CREATE TABLE IF NOT EXISTS operation_ids (
  seq INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, resource TEXT NOT NULL, op_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS operation_ids_user ON operation_ids(user_id, resource, seq);
CREATE TABLE IF NOT EXISTS idempotency (
  user_id INTEGER NOT NULL, op_id TEXT NOT NULL, method TEXT NOT NULL, path TEXT NOT NULL,
  status INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (user_id, op_id));
CREATE TABLE IF NOT EXISTS system_users (user_id INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS card_lookups (
  user_id INTEGER NOT NULL, card_id TEXT NOT NULL, PRIMARY KEY (user_id, card_id));
)SQL");
}

// Face-to-face, GPS and online exchanges.
void CreateExchangeTables(Database& db) {
    // Sessions, GPS positions and GPS queries are keyed by the user alone, so a new one has to
    // replace the user's last. Reveals are directed: (1, 2) and (2, 1) are two rows, one for what
    // each side was shown. An online exchange has both `seq`, which gives the order of creation,
    // and a unique text `id`. Its two indexes serve the two sides, target and applicant, each
    // narrowed by status.
    db.ExecScript(R"SQL(
CREATE TABLE IF NOT EXISTS exchange_sessions (
  user_id INTEGER PRIMARY KEY,
  partner_id INTEGER NOT NULL,
  exchange_type INTEGER NOT NULL,
  sent_card_id TEXT,
  sent_front_side INTEGER,
  sent_at INTEGER,
  received INTEGER NOT NULL DEFAULT 0,
  updated_at INTEGER NOT NULL);
-- Partners whose exchange card a user was shown face to face; `by_partner`: the partner chose first.
CREATE TABLE IF NOT EXISTS exchange_reveals (
  user_id INTEGER NOT NULL, partner_id INTEGER NOT NULL, exchange_type INTEGER NOT NULL,
  by_partner INTEGER NOT NULL, revealed_at INTEGER NOT NULL, PRIMARY KEY (user_id, partner_id));
CREATE TABLE IF NOT EXISTS online_exchanges (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  applicant_id INTEGER NOT NULL,
  target_id INTEGER NOT NULL,
  target_card_id TEXT NOT NULL,
  applicant_card_id TEXT NOT NULL,
  applicant_front_side INTEGER NOT NULL,
  message TEXT,
  reply_message TEXT,
  status INTEGER NOT NULL,
  applicant_done INTEGER NOT NULL DEFAULT 0,
  target_done INTEGER NOT NULL DEFAULT 0,
  sent_at INTEGER NOT NULL,
  accepted_at INTEGER);
CREATE INDEX IF NOT EXISTS online_exchanges_target ON online_exchanges(target_id, status);
CREATE INDEX IF NOT EXISTS online_exchanges_applicant ON online_exchanges(applicant_id, status);
CREATE TABLE IF NOT EXISTS gps (
  user_id INTEGER PRIMARY KEY, latitude REAL NOT NULL, longitude REAL NOT NULL, accuracy REAL NOT NULL,
  updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gps_queries (
  user_id INTEGER PRIMARY KEY, group_id INTEGER);
)SQL");
}

// The design gallery.
void CreateGalleryTables(Database& db) {
    // The key of likes starts with the design, so counting one design's likes uses the key's index
    // and a user can like a design only once. Looking up likes by user alone has no index to help
    // it.
    db.ExecScript(R"SQL(
CREATE TABLE IF NOT EXISTS designs (
  id TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL,
  name TEXT,
  category_id INTEGER NOT NULL,
  brand_ids TEXT NOT NULL,
  profile TEXT,
  created_at INTEGER NOT NULL,
  has_both_sides INTEGER NOT NULL,
  is_portrait INTEGER NOT NULL,
  card_texts TEXT,
  uploaded INTEGER NOT NULL DEFAULT 0,
  removed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS likes (
  design_id TEXT NOT NULL, user_id INTEGER NOT NULL, liked_at INTEGER NOT NULL, PRIMARY KEY (design_id, user_id));
)SQL");
}

// Missions and their rewards.
void CreateMissionTables(Database& db) {
    // In mission_progress both times may be NULL, so a row can exist for a mission not yet
    // cleared, or cleared with its reward not yet received. user_missions is keyed by position, so
    // one mission may stand at two positions. A row in user_mission_tables can exist without any
    // in user_missions, which lets an empty table be told from none.
    db.ExecScript(R"SQL(
CREATE TABLE IF NOT EXISTS mission_progress (
  user_id INTEGER NOT NULL, mission_id INTEGER NOT NULL, cleared_at INTEGER, received_at INTEGER,
  PRIMARY KEY (user_id, mission_id));
CREATE TABLE IF NOT EXISTS rewards (user_id INTEGER NOT NULL, reward_id INTEGER NOT NULL, PRIMARY KEY (user_id, reward_id));
CREATE TABLE IF NOT EXISTS user_mission_tables (user_id INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS user_missions (
  user_id INTEGER NOT NULL, position INTEGER NOT NULL, mission_id INTEGER NOT NULL, body TEXT NOT NULL,
  PRIMARY KEY (user_id, position));
)SQL");
}

// Twitter: request tokens, nonces, media and posts.
void CreateTwitterTables(Database& db) {
    // The verifier, screen name and Twitter user id may be NULL, so a token row can be written
    // before they are known. nonce_key is the primary key: inserting a nonce a second time
    // conflicts, which is how a repeat can be noticed.
    db.ExecScript(R"SQL(
CREATE TABLE IF NOT EXISTS twitter_tokens (
  token_hash TEXT PRIMARY KEY,
  kind INTEGER NOT NULL,
  secret TEXT NOT NULL,
  verifier_hash TEXT,
  screen_name TEXT,
  twitter_user_id TEXT,
  used INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS twitter_nonces (nonce_key TEXT PRIMARY KEY, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS twitter_media (
  id INTEGER PRIMARY KEY AUTOINCREMENT, token_hash TEXT NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL,
  size INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS twitter_tweets (
  id INTEGER PRIMARY KEY AUTOINCREMENT, screen_name TEXT NOT NULL, status TEXT NOT NULL, media_ids TEXT NOT NULL,
  at INTEGER NOT NULL);
)SQL");
}

} // namespace

// No table refers to another, so the order of the groups does not matter.
void ServerSchema::Create(Database& db) {
    CreateUserTables(db);
    CreateCardTables(db);
    CreateExchangeTables(db);
    CreateGalleryTables(db);
    CreateMissionTables(db);
    CreateTwitterTables(db);
}

} // namespace Quor::Server
