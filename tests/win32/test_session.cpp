// The session's instance name: the user's SID in it, the mutex this user's, and a name that
// another user (or another kind of object) holds reported as another user's, not as running.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
// after windows.h (TestSupport.h), which it needs
#include <sddl.h>

#include "platform/WindowsHost.h"

namespace {

using platform::InstanceClaim;

// A name of this test process alone, so that runs side by side never meet.
std::wstring uniqueName(const wchar_t* what) {
  return std::wstring(L"RinglarkTest-") + what + L"-" + platform::host().sessionName() + L"-" +
         std::to_wstring(GetCurrentProcessId());
}

TEST(SessionInstance, TheNameCarriesTheUsersSidAndASecondClaimFindsTheMutexThisUsers) {
  EXPECT_NE(platform::host().sessionName().find(L"-S-1-5-"), std::wstring::npos)
      << platform::host().sessionName();
  const std::wstring name = uniqueName(L"claim");
  EXPECT_EQ(platform::host().claimSessionMutex(name), InstanceClaim::Claimed);
  EXPECT_EQ(platform::host().claimSessionMutex(name), InstanceClaim::HeldByThisUser);
}

TEST(SessionInstance, AnObjectOfTheNameThisUserCannotUseIsAnotherUsers) {
  // An event of the name, and a mutex whose access list lets nobody open it.
  const std::wstring event = uniqueName(L"event");
  platform::win32::KernelHandle squatEvent(
      CreateEventW(nullptr, TRUE, FALSE, (L"Local\\" + event).c_str()));
  ASSERT_TRUE(squatEvent);
  EXPECT_EQ(platform::host().claimSessionMutex(event), InstanceClaim::HeldByAnotherUser);

  const std::wstring locked = uniqueName(L"locked");
  PSECURITY_DESCRIPTOR nobody = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &nobody,
                                                                   nullptr));
  platform::win32::LocalMemory ownedDescriptor(nobody);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nobody, FALSE};
  platform::win32::KernelHandle squatMutex(
      CreateMutexW(&attributes, FALSE, (L"Local\\" + locked).c_str()));
  ASSERT_TRUE(squatMutex);
  EXPECT_EQ(platform::host().claimSessionMutex(locked), InstanceClaim::HeldByAnotherUser);
}

TEST(SessionInstance, AChannelOfTheNameBeforeTheFirstInstanceListensIsAnotherUsers) {
  const std::wstring name = uniqueName(L"channel");
  EXPECT_FALSE(platform::host().localChannelOfAnotherUser(name));
  platform::win32::KernelHandle pipe(CreateNamedPipeW(
      (L"\\\\.\\pipe\\" + name).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr));
  ASSERT_NE(pipe.get(), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(platform::host().localChannelOfAnotherUser(name));
}

}  // namespace
