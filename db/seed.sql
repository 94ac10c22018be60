-- Demonstration and test data: the Courierbay queue holds email, SMS and Pushover messages, one
-- of them for a long list of addresses; no Courierbay settings are stored yet and statement
-- logging is off with an empty log. Run by the superuser in "Ringlark 5"; running it again
-- brings the database back to this state.
\set ON_ERROR_STOP on
BEGIN;

TRUNCATE courierbay.autoforwardqueue, courierbay.messages, courierbay.settings,
         configuration.statementlog RESTART IDENTITY;
UPDATE configuration.statementlogging
SET enabled = false, minimumexecution = 5, maximumlogged = 256;

INSERT INTO courierbay.messages (messageid, kind, takenon, caller, company, subject, body) VALUES
  (101, 0, now() - interval '52 minutes', 'Dana Whitfield', 'Harbour Dental',
   'Please call back about the invoice', 'Dana asked for a call back before noon.'),
  (102, 1, now() - interval '47 minutes', 'Marcus Lee', 'Lee & Sons Plumbing',
   'Boiler service confirmed', 'Tuesday 9:00 is confirmed.'),
  (103, 0, now() - interval '31 minutes', 'Priya Natarajan', 'Northfield Clinic',
   'Urgent: lab results ready', 'Results are ready for collection.'),
  (104, 0, now() - interval '22 minutes', 'Oliver Grant', 'Grant Property Management',
   'Water leak reported at 14 Elm Street', 'Tenant reports a leak in the kitchen ceiling.'),
  (105, 1, now() - interval '12 minutes', 'Sofia Alvarez', '',
   'Running late', 'Will arrive at 3:30 instead of 3:00.'),
  (106, 0, now() - interval '4 minutes', 'Henry Osei', 'Osei Legal',
   'Contract signed', 'The signed contract has been sent by courier.');
SELECT setval(pg_get_serial_sequence('courierbay.messages', 'messageid'), 106);

INSERT INTO courierbay.autoforwardqueue (queueid, queuedate, messageid, messagetype, addresses)
VALUES
  (17, now() - interval '50 minutes', 101, 0, 'reception@harbourdental.example.com'),
  (18, now() - interval '45 minutes', 102, 1, '+1 555 0100'),
  (21, now() - interval '30 minutes', 103, 4, 'uQiRzpo4DXghDmr9QzzfQu27cmVRsG'),
  (25, now() - interval '20 minutes', 104, 0,
   'oliver.grant@grantproperty.example.com; maintenance@grantproperty.example.com; '
   'oncall.plumber@lee-sons.example.net; tenant.14elm@mail.example.org; '
   'accounts@grantproperty.example.com; insurance.claims@safehome.example.com; '
   'building.manager@elmstreet.example.org; emergency@grantproperty.example.com; '
   'records@grantproperty.example.com; landlord.office@mail.example.org'),
  (26, now() - interval '10 minutes', 105, 1, '+1 555 0142'),
  (30, now() - interval '3 minutes', 106, 4, 'gznej3rKEVAvPUxu9vvNnqpmZpokzF');
SELECT setval(pg_get_serial_sequence('courierbay.autoforwardqueue', 'queueid'), 30);

COMMIT;
