/*
 * Holds the fixed table of the object store's 29 class types, indexed by number, and hands out one
 * entry per type. Six types (10, 18, 19, 21, 23 and 28) carry a factory for their record class;
 * the rest carry names only. DBTable calls an entry's make for its prototype and for each row it
 * reads, so only those six can back a table.
 */
#include "store/Classtype.h"

#include <array>

#include "store/AddressBookModel.h"
#include "store/LogInAccountModel.h"
#include "store/MoreModel.h"
#include "store/SignInModel.h"
#include "store/SocialRoomModel.h"
#include "store/Tab_MsgModel.h"

namespace jq {
namespace {

// A plain factory that an entry's std::function wraps; each call returns a fresh
// default-constructed record with its key column already named.
template <class R>
std::shared_ptr<DBModel> makeRecord() {
  return std::make_shared<R>();
}

// Built on first use. entry() indexes this array by class type instead of searching it, so each
// element's classtype must equal its position. The array's size is fixed at kCount, so an extra
// initializer would not compile.
const std::array<ClasstypeEntry, Classtype::kCount>& entries() {
  static const std::array<ClasstypeEntry, Classtype::kCount> kEntries = {{
      {0, "DepartmentModelBase", "DepartmentModel", "Department", nullptr},
      {1, "CompanyModelBase", "CompanyModel", "Company", nullptr},
      {2, "MemberModelBase", "MemberModel", "Member", nullptr},
      {3, "StatusModelBase", "StatusModel", "Status", nullptr},
      {4, "IconModelBase", "IconModel", "Icon", nullptr},
      {5, "NoteBookBase", "NoteBookModel", "NoteBook", nullptr},
      {6, "WorkLogDataModelBase", "WorkLogDataModel", "WorkLogData", nullptr},
      {7, "SomeBodyWorkLogDataModelBase", "SomeBodyWorkLogDataModel", "SomeBodyWorkLogData",
       nullptr},
      {8, "MyselfWorkLogDataModelBase", "MyselfWorkLogDataModel", "MyselfWorkLogData",
       nullptr},
      {9, "ReferModelBase", "ReferModel", "ReferSQL", nullptr},
      {10, "MoreModelBase", "MoreModel", "MoreSQL", makeRecord<MoreModel>},
      {11, "WorkLogDefaultModelBase", "WorkLogDefaultModel", "WorkLogDefaultSql", nullptr},
      {12, "ProjectPlanModelBase", "ProjectPlanModel", "ProjectPlan", nullptr},
      {13, "ProjectPlanWorkmateModelBase", "ProjectPlanWorkmateModel", "ProjectPlanWorkmate",
       nullptr},
      {14, "ProjectPlanDetailModelBase", "ProjectPlanDetailModel", "ProjectPlanDetail",
       nullptr},
      {15, "SomeThingNeedToDoModelBase", "SomeThingNeedToDoModel", "SomeThingNeedToDo",
       nullptr},
      {16, "SomeThingNeedToDoDetailModelBase", "SomeThingNeedToDoDetailModel",
       "SomeThingNeedToDoDetail", nullptr},
      {17, "NoteBookBackupModelBase", "NoteBookBackupModel", "NoteBookBackup", nullptr},
      {18, "SocialRoomModelBase", "SocialRoomModel", "SocialRoom",
       makeRecord<SocialRoomModel>},
      {19, "AddressBookModelBase", "AddressBookModel", "AddressBookTable",
       makeRecord<AddressBookModel>},
      {20, "CompanyIconBase", "CompanyIcon", "companyIcon", nullptr},
      {21, "LogInAccountModelBase", "LogInAccountModel", "LogInAccountModel",
       makeRecord<LogInAccountModel>},
      {22, "CompanyTypeModelBase", "CompanyTypeModel", "CompanyTypeModelTable",
       nullptr},
      {23, "Tab_MsgModelBase", "Tab_MsgModel", "roomMsg", makeRecord<Tab_MsgModel>},
      {24, "TabBarCompanyModelBase", "TabBarCompanyModel", "TabBarCompanyTable", nullptr},
      {25, "HeaderImageListModelBase", "HeaderImageListModel", "headerImage", nullptr},
      {26, "CRMMemberModelBase", "CRMMemberModel", "crmMember", nullptr},
      {27, "CRMDepartmentModelBase", "CRMDepartmentModel", "crmDepartment", nullptr},
      {28, "SignInModelBase", "SignInModel", "SignIn", makeRecord<SignInModel>},
  }};
  return kEntries;
}

}  // namespace

// Any number outside 0 to 28 gives nullptr, so callers must check the result. For example,
// entry(19) gives the AddressBookModel entry whose table is AddressBookTable, while entry(29) and
// entry(-1) both give nullptr.
const ClasstypeEntry* Classtype::entry(int classtype) {
  if (classtype < 0 || classtype >= kCount) return nullptr;
  return &entries()[static_cast<size_t>(classtype)];
}

}  // namespace jq
