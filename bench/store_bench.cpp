// The chat store's message table against bare SQLite on the same file and data: 100,000 messages
// inserted, pages of 20 of one conversation read newest first, and the conversation list built.
// The table opens a connection per statement and commits each insert on its own; the bare side
// keeps one connection, one prepared statement per query and, for the inserts, one transaction.
// Ends with the ratio of their times.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <system_error>
#include <vector>

#include "RunTimesReporter.h"
#include "foundation/AppContext.h"
#include "foundation/TemporaryFolder.h"
#include "foundation/UserDefaults.h"
#include "store/JQ_DBConn.h"
#include "store/SqlQuote.h"
#include "store/Tab_MsgDao.h"

namespace {

// Spread by mid modulo kConversations, the 100,000 messages give each conversation exactly 100,
// which is enough for a full page of kPage.
constexpr int kMessages = 100000;
constexpr int kConversations = 1000;
constexpr int kPage = 20;

// The placeholders follow the model's fields in order, and insertBare binds positions 1 to 22 to
// match.
constexpr const char* kInsert =
    "INSERT INTO tab_msg(mid,jqid,tel,caption,msg,datetime,cid,type,state,who,result,extra,"
    "msgtype,filetransstate,orgid,txtid,tojqid,title,uuid,guid,guidlist,comeFrom)VALUES(?,?,?,"
    "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// Newest first within one conversation; the three parameters are the tel, the page size and the
// offset, which the benchmark keeps at 0.
constexpr const char* kPageQuery =
    "SELECT mid,jqid,tel,caption,msg,datetime,cid,type,state,who,result,extra,msgtype,"
    "filetransstate,orgid,txtid,tojqid,title,uuid,guid,guidlist,comeFrom FROM tab_msg WHERE "
    "tel=? order by datetime DESC limit ? offset ?";
// The GROUP BY gives one row per tel holding its newest message, joined with that tel's count of
// state-4 messages as missed; a tel with none gets NULL there through the LEFT JOIN.
constexpr const char* kListQuery =
    "SELECT a.mid,a.jqid,a.tel,a.who,a.type,a.caption,a.msg,a.datetime, a.state,b.missed,"
    "a.extra,a.msgtype,a.filetransstate,a.orgid,a.txtid,a.tojqid,a.title,a.uuid,a.guid,"
    "a.guidlist,a.comeFrom FROM(SELECT *, max(datetime) FROM tab_msg GROUP BY tel) a LEFT JOIN "
    "(SELECT tel,count(*)missed FROM tab_msg WHERE state=4 GROUP BY tel) b ON a.tel = b.tel "
    "ORDER BY a.datetime DESC";


// Gives each conversation its own 11-digit number: conversation 0 becomes 13900001000 and 999
// becomes 13900001999.
std::string telOf(int conversation) { return "1390000" + std::to_string(1000 + conversation); }

// Every field is derived from mid alone, so both sides insert identical rows. mid 1234 lands in
// conversation 234 with jqid 5234, who 1 and state 5; datetime grows by 1/86400 per mid, so mid
// 86400 gives 45001.0. Because mid modulo 10 follows from mid modulo 1000, conversations numbered
// by a multiple of 10 hold all 100 of their messages in state 4, and the others hold none.
jq::Tab_MsgModel messageNumber(int mid) {
  jq::Tab_MsgModel model;
  model.mid = mid;
  model.jqid = 5000 + mid % kConversations;
  model.tel = telOf(mid % kConversations);
  model.msg = "message text " + std::to_string(mid);
  model.datetime = 45000.0 + mid / 86400.0;
  model.type = 1;
  model.who = 1 + mid % 2;
  model.state = mid % 10 == 0 ? 4 : 5;
  model.uuid = "UUID-" + std::to_string(mid);
  model.comeFrom = "phone";
  return model;
}

// A signed-in client whose chat store was made from the resource copy.
class Client {
 public:
  // home_ is declared before context_, so its path exists when the context is built; scope_ comes
  // after context_ and is therefore destroyed first.
  Client() : context_({home_.path(), {}, {}}), scope_(context_) {
    // The defaults are written before JQ_DBConn is constructed below, so it already runs with a
    // phone number and an org id in place.
    context_.userDefaults().setString("phoneNumber", "13800138000");
    context_.userDefaults().setInteger("loginorgid", 10);
    // path_ is the store's file, which the bare side opens directly.
    path_ = jq::JQ_DBConn().getFilePath();
  }

  const std::string& path() const noexcept { return path_; }

 private:
  plat::TemporaryFolder home_{"jqstore"};
  plat::AppContext context_;
  plat::AppContext::Scope scope_;
  std::string path_;
};

// These deleters let unique_ptr close the connection and finalize statements on every return path.
struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Connection openBare(const std::string& path) {
  sqlite3* db = nullptr;
  // SQLite hands back a handle even when opening fails, and the Connection closes it either way.
  sqlite3_open(path.c_str(), &db);
  return Connection(db);
}

Statement prepareBare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  // A length of -1 makes SQLite read the SQL up to its terminating NUL.
  sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement);
}

void bindText(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
  // An absent text is stored as the literal text (null). The conditional yields a copy whose
  // lifetime the reference extends to the end of the function, and SQLITE_TRANSIENT has SQLite
  // copy the bytes before that copy dies.
  const std::string& value = text ? *text : std::string("(null)");
  sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()),
                    SQLITE_TRANSIENT);
}

bool insertBare(const std::string& path, int count) {
  const Connection db = openBare(path);
  // All inserts run in one transaction that is committed at the end; on an early return no COMMIT
  // runs, and closing the connection drops the uncommitted rows.
  if (sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  // Declared after db, the statement is destroyed first, so it is finalized before the connection
  // closes, as sqlite3_close requires.
  const Statement insert = prepareBare(db.get(), kInsert);
  // One statement serves every row: the reset after each step rewinds it, and all 22 parameters
  // are bound again each time.
  for (int mid = 1; mid <= count; ++mid) {
    const jq::Tab_MsgModel m = messageNumber(mid);
    sqlite3_stmt* s = insert.get();
    sqlite3_bind_int(s, 1, m.mid);
    sqlite3_bind_int(s, 2, m.jqid);
    bindText(s, 3, m.tel);
    bindText(s, 4, m.caption);
    bindText(s, 5, m.msg);
    sqlite3_bind_double(s, 6, m.datetime);
    sqlite3_bind_int(s, 7, m.cid);
    sqlite3_bind_int(s, 8, m.type);
    sqlite3_bind_int(s, 9, m.state);
    sqlite3_bind_int(s, 10, m.who);
    sqlite3_bind_int(s, 11, m.result);
    bindText(s, 12, std::string());
    sqlite3_bind_int(s, 13, m.msgtype);
    sqlite3_bind_int(s, 14, m.fileTransState);
    sqlite3_bind_int(s, 15, m.orgid);
    bindText(s, 16, m.txtid);
    sqlite3_bind_int(s, 17, m.tojqid);
    bindText(s, 18, m.title);
    bindText(s, 19, m.uuid);
    bindText(s, 20, m.guid);
    bindText(s, 21, m.guidlist);
    bindText(s, 22, m.comeFrom);
    // Any result other than SQLITE_DONE ends the whole load as failed.
    if (sqlite3_step(s) != SQLITE_DONE) return false;
    sqlite3_reset(s);
  }
  return sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::string> textColumn(sqlite3_stmt* statement, int column) {
  // column_text is called before column_bytes so the length is that of the text form; a NULL
  // column gives nullptr and so nullopt.
  const auto* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The same record the table builds from a row of its 22 columns.
jq::Tab_MsgModel readBare(sqlite3_stmt* s) {
  jq::Tab_MsgModel m;
  m.mid = sqlite3_column_int(s, 0);
  m.jqid = sqlite3_column_int(s, 1);
  m.tel = textColumn(s, 2);
  m.caption = textColumn(s, 3);
  m.msg = textColumn(s, 4);
  m.datetime = sqlite3_column_double(s, 5);
  m.cid = sqlite3_column_int(s, 6);
  m.type = sqlite3_column_int(s, 7);
  m.state = sqlite3_column_int(s, 8);
  m.who = sqlite3_column_int(s, 9);
  m.result = sqlite3_column_int(s, 10);
  // extra is set only when the column is not NULL, and then holds the whole text as its one
  // element.
  if (auto extra = textColumn(s, 11)) m.extra = std::vector<std::string>{*extra};
  m.msgtype = sqlite3_column_int(s, 12);
  m.fileTransState = sqlite3_column_int(s, 13);
  m.orgid = sqlite3_column_int(s, 14);
  m.txtid = textColumn(s, 15);
  m.tojqid = sqlite3_column_int(s, 16);
  m.title = textColumn(s, 17);
  m.uuid = textColumn(s, 18);
  m.guid = textColumn(s, 19);
  m.guidlist = textColumn(s, 20);
  m.comeFrom = textColumn(s, 21);
  return m;
}

// One client with the 100,000 messages, shared by the reading benchmarks.
Client& filledClient() {
  // Function-local statics are built once, on the first call, so the 100,000 rows are inserted
  // just once, after the client exists and before any timed loop of whichever reading benchmark
  // runs first.
  static Client client;
  static const bool filled = insertBare(client.path(), kMessages);
  (void)filled;
  return client;
}

void insertTable(benchmark::State& state) {
  for (auto _ : state) {
    // A new client per iteration gives a new folder and store, so mids 1 to 100,000 always go into
    // an empty table.
    const Client client;
    const jq::Tab_MsgDao dao;
    for (int mid = 1; mid <= kMessages; ++mid) {
      if (!dao.addNewMsgModel(messageNumber(mid))) {
        state.SkipWithError("an insert failed");
        return;
      }
    }
  }
  // Items per second then counts messages, 100,000 per iteration.
  state.SetItemsProcessed(state.iterations() * kMessages);
}

void insertBareSqlite(benchmark::State& state) {
  for (auto _ : state) {
    const Client client;
    if (!insertBare(client.path(), kMessages)) state.SkipWithError("an insert failed");
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}

void pageTable(benchmark::State& state) {
  // Fetching the client fills the store on first use; the reference itself is not needed
  // afterwards.
  const Client& client = filledClient();
  (void)client;
  const jq::Tab_MsgDao dao;
  int conversation = 0;
  for (auto _ : state) {
    const auto page =
        dao.getMsgListWhere("tel=" + jq::sqlQuote(telOf(conversation++ % kConversations)), kPage, 0);
    // Every conversation holds 100 messages, so fewer than 20 rows marks the run as failed.
    if (page.size() != kPage) state.SkipWithError("a short page");
    benchmark::DoNotOptimize(page.data());
  }
}

void pageBareSqlite(benchmark::State& state) {
  const Connection db = openBare(filledClient().path());
  const Statement query = prepareBare(db.get(), kPageQuery);
  int conversation = 0;
  for (auto _ : state) {
    sqlite3_stmt* s = query.get();
    const std::string tel = telOf(conversation++ % kConversations);
    // Length -1 reads up to the NUL, and SQLITE_TRANSIENT copies tel, which dies at the end of the
    // iteration.
    sqlite3_bind_text(s, 1, tel.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, kPage);
    sqlite3_bind_int(s, 3, 0);
    std::vector<jq::Tab_MsgModel> page;
    while (sqlite3_step(s) == SQLITE_ROW) page.push_back(readBare(s));
    // reset rewinds the statement for the next iteration; the bindings survive it, but all three
    // are bound anew anyway.
    sqlite3_reset(s);
    if (page.size() != kPage) state.SkipWithError("a short page");
    benchmark::DoNotOptimize(page.data());
  }
}

void listTable(benchmark::State& state) {
  const Client& client = filledClient();
  (void)client;
  const jq::Tab_MsgDao dao;
  for (auto _ : state) {
    const auto list = dao.getAllMsg();
    // GROUP BY tel yields one row per conversation, 1000 in all, when every insert landed.
    if (list.size() != kConversations) state.SkipWithError("a conversation is missing");
    benchmark::DoNotOptimize(list.data());
  }
}

void listBareSqlite(benchmark::State& state) {
  const Connection db = openBare(filledClient().path());
  const Statement query = prepareBare(db.get(), kListQuery);
  for (auto _ : state) {
    sqlite3_stmt* s = query.get();
    std::vector<jq::Tab_MsgModel> list;
    while (sqlite3_step(s) == SQLITE_ROW) list.push_back(readBare(s));
    // reset rewinds the statement so each iteration runs the query from its first row.
    sqlite3_reset(s);
    if (list.size() != kConversations) state.SkipWithError("a conversation is missing");
    benchmark::DoNotOptimize(list.data());
  }
}

// Keeps each benchmark's time per iteration, to print the ratios at the end.

}  // namespace

// Iterations(1) appends /iterations:1 to the name, which is why main looks up the insert pair
// under those names; the one iteration is a full load of 100,000 messages.
BENCHMARK(insertTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(insertBareSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(pageTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(pageBareSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(listTable)->Unit(benchmark::kMillisecond);
BENCHMARK(listBareSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Each pair divides the table's time by the bare time, so 3.00x means the table took three times
  // as long; a pair the reporter gives no ratio for prints nothing.
  for (const auto& [what, table, bare] :
       {std::tuple{"insert", "insertTable/iterations:1", "insertBareSqlite/iterations:1"},
        std::tuple{"page", "pageTable", "pageBareSqlite"},
        std::tuple{"list", "listTable", "listBareSqlite"}}) {
    if (const auto r = reporter.ratio(table, bare)) {
      std::printf("%-6s table / bare sqlite3: %.2fx\n", what, *r);
    }
  }
  benchmark::Shutdown();
  return 0;
}
