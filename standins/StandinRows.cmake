# The stand-ins of the product's service programs, one row each: service name, executable file
# name, version, log name. Both the native and the Windows builds are made from these rows.
set(STANDIN_ROWS
  "Ringlark 5 Auto Update|ServerAutoUpdate.exe|5,2,12,3|autoupdate"
  "Ringlark 5 Caller ID Service|CallerIDService.exe|5,1,8,2|calleridservice"
  "Ringlark 5 Contacts Sync|ContactsSync.exe|5,0,4,11|"
  "Courierbay 6|Courierbay6.exe|6,3,2,40|courierbay"
  "Notification Service|NotificationService.exe|5,1,3,9|notificationservice"
  "Ringlark 5 Server|Ringlark5Server.exe|5,2,31,7|server"
  "Ringlark 5 Service Monitor|ServiceMonitor.exe|5,2,6,1|servicemonitor"
  "Skyloft|Skyloft.exe|2,4,1,5|skyloft")

# Sets service, exe, version and log from one row.
macro(rl_standin_row row)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 service)
  list(GET fields 1 exe)
  list(GET fields 2 version)
  list(GET fields 3 log)
endmacro()
