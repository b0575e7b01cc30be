// EnterpriseSubtype: the byte after the header of a packet 87 that selects the operation, as
// requests write it and replies and pushes carry it back. 13, 28 and 37 carry nothing we read.
#pragma once

#include <cstdint>

namespace jq {

enum class EnterpriseSubtype : int8_t {
  Regist = 1,
  Login = 2,
  SubServerLogin = 3,
  UpdateDepartment = 4,
  UpdateMember = 5,
  DepartmentInformation = 6,
  MemberInformation = 7,
  CompanyInformation = 8,
  PassWord = 9,
  UpdateMembers = 10,
  UpdateDepartments = 11,
  TaxLogin = 12,
  DepartmentAndMemberInformation = 13,
  DepartmentAndMemberInformationSince = 14,
  MemberInformationPage = 15,
  ModifyStaff = 16,
  ServerRespond = 17,
  CustomMsg = 18,
  CompanyType = 19,
  ChatMsg = 20,
  DepartmentChanged = 21,
  SetPersonHeaderImage = 22,
  GetPersonHeaderImage = 23,
  PersonImageList = 24,
  SameAccountOnlineOrOffline = 25,
  SameAccountOnline = 26,
  SearchPeople = 27,
  PersonalRoamMessage = 29,
  GroupRoamMessage = 30,
  UpdateCRMDepartments = 31,
  UpdateCRMMembers = 32,
  CRMDepartmentsAndMembers = 33,
  CRMMemberInformation = 34,
  SearchCRMMember = 35,
  SignIn = 36,
  SignInHistory = 38,
};

}  // namespace jq
