[Weekly report]
Name=Write the report
Text=Numbers^and charts
Type=0
NoWindow=0
Command=••• 20
RunMinimized=0
MinimizeOthers=0
SendSMS=0
WaitForSMS=0
Start=46000.5
Stop=0
CycleMode=2
Cycle_1=1
Cycle_2=31
NoWeekend=-1
DontRemindWhenOvertime=0
Sound=••• 3
ToHot=1
Ended=0
Snoozed=0
Removed=0
PlaySndAgain=0

[weekly REPORT]
Name=shadowed

[Backup]
Name=Back up
Command=ÿÿÿ 2:/home/u/tasks.dat
Sound="/tmp/a b.wav"

